// A whole file in memory.
#pragma once

#include <string>
#include <vector>

namespace zel::pivra::processor {

// Reads the file at path into data. False when it cannot be opened (data untouched), is empty (data empty) or
// cannot be read to its end.
bool ReadFileToBuffer(const std::string& path, std::vector<char>& data);

}  // namespace zel::pivra::processor
