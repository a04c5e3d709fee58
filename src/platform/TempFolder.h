// The folders and names of temporary files.
#pragma once

#include <string>
#include <string_view>

namespace zel::pivra::platform {

// Prefixes of the temporary files: work files of the operations, files of the signing sequence, encoded images.
inline constexpr std::string_view kWorkFilePrefix = "KVQ";
inline constexpr std::string_view kSigningFilePrefix = "ZDS";
inline constexpr std::string_view kImageFilePrefix = "ZEL";

// The user's own temporary folder, "$TMPDIR/pivra-<uid>/" ($TMPDIR defaults to /tmp), created when missing.
// $TMPDIR is shared with other users, so the folder is checked each time before it is used: a real folder (not a
// link), owned by the effective user, with no access for group or others. One that fails is refused with
// FileError; it may have been put there by someone else.
std::string GetUserTempFolder();

// "Korvane/Lumetra5/" in the user's temporary folder, each level created with mode 0700 and checked in the same way.
std::string GetProductTempFolder();

// Creates a new, empty file named prefix and six random characters in folder and returns its path. The file
// reserves the name until the caller overwrites or removes it. Throws FileError.
std::string GetTempFileNameInFolder(const std::string& folder, std::string_view prefix);

// A new, empty file in the product's temporary folder whose name begins with prefix.
std::string MakeTempFileName(std::string_view prefix = kWorkFilePrefix);

}  // namespace zel::pivra::platform
