// Rewrites a document for page-at-a-time delivery (ISO 32000-1, Annex F).
#pragma once

#include <string>

namespace zel::pivra::processor {

// Writes a linearised copy of the input at the output, which may be the input itself. Every object that the
// catalog, the information or the encryption dictionary reaches is written once, renumbered from 1; an
// encrypted input keeps its encryption and passwords. Raises -20 for an encrypted input opened without its
// owner password, -4 for a document without a valid page tree, -17 when the output cannot be written.
void LinearizeDocument(const std::string& input, const std::string& output, const std::string& password);

}  // namespace zel::pivra::processor
