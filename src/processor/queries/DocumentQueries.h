// The bodies of the queries that open a file, read its header, trailer or page tree, and close it.
#pragma once

#include <string>

namespace zel::pivra::processor {

struct VersionNumber {
  long major = 0;
  long minor = 0;
};

// The digits of the "%PDF-x.y" header.
VersionNumber GetVersionNumberOfFile(const std::string& path);
// True when the trailer names an encryption dictionary, or the file does not open with the empty password.
bool IsEncryptedFile(const std::string& path);
// True when the file does not open with the empty password.
bool HasUserPasswordFile(const std::string& path);
// True when a password is needed to open it, or to have every permission.
bool HasPasswordFile(const std::string& path);

long GetPageCountOfFile(const std::string& path, const std::string& password);

struct PageSize {
  double width = 0;
  double height = 0;
};
// The page's visible box as displayed: width and height exchanged on a page turned by 90 or 270 degrees.
PageSize GetPageSizeOfFile(const std::string& path, long page);
// 0 to 3: quarter turns clockwise.
int GetPageRotationOfFile(const std::string& path, long page);

}  // namespace zel::pivra::processor
