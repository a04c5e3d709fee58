// Whole-file rewrites: each writes a complete new file from its header to one cross-reference section.
#pragma once

#include <string>

namespace zel::pivra::processor {

// Keeps only the objects reachable from the trailer, renumbered densely (kept as they are in an
// encrypted file). Raises -20 for an encrypted file opened without the owner password.
void OptimizeDocument(const std::string& input, const std::string& output, const std::string& password);

}  // namespace zel::pivra::processor
