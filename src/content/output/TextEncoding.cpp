/*
 * Turns a signed number into a target encoding and UTF-16 text into its bytes. The constructor
 * settles the kind once; Append branches on it, converting two Unicode forms here and handing the
 * rest to the platform's code page object. Append adds no byte-order mark, so a caller that wants
 * one writes it first.
 */
#include "content/output/TextEncoding.h"

namespace zel::pivra::content {

TextEncoding::TextEncoding(std::int32_t code) {
  if (code < -4) throw platform::CodePageError("no code page " + std::to_string(code));
  switch (code) {
    case -4:
      kind_ = Kind::kUtf16Le;
      break;
    case -3:
      kind_ = Kind::kUtf8;
      break;
    default:
      kind_ = Kind::kCodePage;
      // Both -1 and 0 end as code page 0. codePage_ is filled for this kind alone, so Append may
      // dereference it only there.
      codePage_.emplace(code == -2 ? platform::kUtf7CodePage : code == -1 ? 0u : static_cast<unsigned>(code));
      break;
  }
}

std::string_view TextEncoding::ByteOrderMark() const {
  return kind_ == Kind::kUtf16Le ? std::string_view("\xFF\xFE", 2) : std::string_view();
}

void TextEncoding::Append(std::u16string_view text, std::string& out) {
  switch (kind_) {
    case Kind::kUtf16Le:
      for (const char16_t unit : text) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
      }
      return;
    case Kind::kUtf8:
      // Nothing is carried between calls: a pair split over two of them comes out as two question
      // marks.
      for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
          // Taking the low half also steps i past it: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
          // 0x1F600.
          c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
          c = '?';  // half of a pair has no character
        }
        if (c < 0x80) {
          out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
          out.push_back(static_cast<char>(0xC0 | (c >> 6)));
          out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
          out.push_back(static_cast<char>(0xE0 | (c >> 12)));
          out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
          out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
          out.push_back(static_cast<char>(0xF0 | (c >> 18)));
          out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
          out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
          out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
      }
      return;
    case Kind::kCodePage:
      out += codePage_->FromUtf16(text);
      return;
  }
}

}  // namespace zel::pivra::content
