// A standard security handler revision that this library does not implement (revision 4 and its crypt
// filters), or an Encrypt dictionary without a revision. Deliberately outside the ZosException family: the
// operation bodies report it as an unspecified failure rather than as an invalid encryption dictionary.
#pragma once

#include <stdexcept>

namespace zel::pivra::objects {

class UnsupportedRevision : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zel::pivra::objects
