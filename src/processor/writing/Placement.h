// Putting a finished file in the place of an output: the one way every result replaces a file.
#pragma once

#include <string>

namespace zel::pivra::processor {

// How the finished file reaches the output.
enum class Placement {
  kRename,      // it lies beside the output: one rename replaces the output whole
  kCopyInPlace  // the output is no regular file (a pipe, a device), or the finished file lies in another
                // folder: its bytes are copied over the output
};

// Puts the finished, closed file in the place of `target` (an output with its links followed). A replaced
// file keeps its permissions; a new one gets those the process's umask allows. With `syncFirst` a renamed
// result is on the disk before it replaces the target; a copied one is always on the disk, file and
// folder, before this returns. Raises -17 when that fails; a renamed target is then as it was, a copied one
// may be incomplete. The finished file is left for its owner to remove.
void PlaceFinishedFile(const std::string& finished, const std::string& target, Placement placement, bool syncFirst);

}  // namespace zel::pivra::processor
