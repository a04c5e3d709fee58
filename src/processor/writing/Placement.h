// Putting a finished file in the place of an output: the one way every result replaces a file.
#pragma once

#include <string>

namespace zel::pivra::processor {

// How the finished file reaches the output.
enum class Placement {
  kRename,      // it lies beside the output: one rename replaces the output whole
  kCopyInPlace  // the output is no regular file (a pipe, a device) or lies elsewhere: its bytes are copied
};

// Puts the finished, closed file in the place of `target` (an output with its links followed). A replaced
// file keeps its permissions; a new one gets those the process's umask allows. With `syncFirst` the
// result is on the disk before it replaces the target. Raises -17 when that fails; the target is then
// as it was, and the finished file is left for its owner to remove.
void PlaceFinishedFile(const std::string& finished, const std::string& target, Placement placement, bool syncFirst);

}  // namespace zel::pivra::processor
