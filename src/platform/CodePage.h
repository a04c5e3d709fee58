// Conversions between UTF-16 and the bytes of a Windows code page.
#pragma once

#include <string>
#include <string_view>

#include "platform/IconvConversion.h"

namespace zel::pivra::platform {

// Numbers of Windows code pages. The ANSI code page of the library is always Windows-1252, never the locale's.
inline constexpr unsigned kAnsiCodePage = 1252;
inline constexpr unsigned kUtf7CodePage = 65000;
inline constexpr unsigned kUtf8CodePage = 65001;

// The system's name of a Windows code page: "CP1250", "CP932", "UTF-8" for 65001 and so on; 0 stands for the ANSI
// code page.
std::string CodePageName(unsigned number);

// Both directions of one code page, each through a descriptor kept open for the object's life. The result never
// depends on the process's locale. One object serves one thread at a time.
class CodePage {
 public:
  // Throws CodePageError when the system cannot convert to or from the code page.
  explicit CodePage(unsigned number);

  unsigned Number() const noexcept { return number_; }

  // A character the code page lacks, and an unpaired surrogate, becomes "?".
  std::string FromUtf16(std::u16string_view text);
  // A byte sequence that is not valid in the code page becomes "?".
  std::u16string ToUtf16(std::string_view bytes);

 private:
  unsigned number_;
  IconvConversion encoder_;
  IconvConversion decoder_;
};

}  // namespace zel::pivra::platform
