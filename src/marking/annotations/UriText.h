// The bytes of a URI (RFC 3986): ASCII as it stands, every other character percent-encoded as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace zel::pivra::marking {

std::string UriBytes(std::u16string_view uri);

}  // namespace zel::pivra::marking
