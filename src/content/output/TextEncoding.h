// The encodings of the text file: UTF-16LE with its byte-order mark, UTF-8, UTF-7, the ANSI code page
// (Windows-1252) or any code page the system converts to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/CodePageError.h"

namespace zel::pivra::content {

class TextEncoding {
 public:
  // -4 UTF-16LE, -3 UTF-8, -2 UTF-7, -1 ANSI, any other value a code page number. Throws
  // platform::CodePageError when the system cannot convert to that code page.
  explicit TextEncoding(std::int32_t code);

  std::string_view ByteOrderMark() const;
  // Appends the text in the encoding; characters it lacks become "?".
  void Append(std::u16string_view text, std::string& out);

 private:
  enum class Kind { kUtf16Le, kUtf8, kCodePage } kind_;
  std::optional<platform::CodePage> codePage_;
};

}  // namespace zel::pivra::content
