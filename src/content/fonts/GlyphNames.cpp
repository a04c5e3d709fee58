/*
 * Turns a glyph name into UTF-16 text by trying the whole name first and then, if that says
 * nothing, its parts between underscores with any suffix removed. Every part goes through the same
 * chain of tests, from the glyph list down to a single character. Appending is all or nothing: on
 * failure the output is cut back to its earlier length, so callers can keep adding to one string.
 */
#include "content/fonts/GlyphNames.h"

#include <algorithm>

#include "objects/ZosLexer.h"
#include "tables/GlyphList.h"

namespace zel::pivra::content {

namespace {

// Components of a ligature name, and suffixes, are bounded: glyph names are at most 63 characters.
constexpr std::size_t kMaxGlyphName = 63;

// Expects a value that IsScalar accepts. Above U+FFFF it writes a surrogate pair: 0x1F600 less
// 0x10000 is 0xF600, which gives D83D and DE00.
void AppendCodePoint(std::uint32_t code, std::u16string& out) {
  if (code >= 0x10000) {
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(code));
  }
}

bool IsScalar(std::uint32_t code) { return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF); }

// Callers pass four to six digits, so the value can't overflow. After a failure it holds a partial
// result.
bool HexRun(std::string_view digits, std::uint32_t& value) {
  value = 0;
  for (const char digit : digits) {
    const int nibble = objects::lexer::HexValue(static_cast<unsigned char>(digit));
    if (nibble < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(nibble);
  }
  return true;
}

// One component: a listed name, uniXXXX..., uXXXX[XX].
bool AppendComponent(std::string_view name, std::u16string& out) {
  if (name.empty()) return false;
  if (const std::u16string_view listed = tables::GlyphNameToUnicode(name); !listed.empty()) {
    out.append(listed);
    return true;
  }
  std::uint32_t value = 0;
  if (name.size() >= 7 && name.substr(0, 3) == "uni" && (name.size() - 3) % 4 == 0) {
    // Needed for a name like uni0041D800, where A is already appended when the surrogate D800 is
    // refused.
    const std::size_t start = out.size();
    for (std::size_t i = 3; i < name.size(); i += 4) {
      if (!HexRun(name.substr(i, 4), value) || !IsScalar(value)) {
        out.resize(start);
        return false;
      }
      AppendCodePoint(value, out);
    }
    return true;
  }
  if (name.size() >= 5 && name.size() <= 7 && name[0] == 'u' && HexRun(name.substr(1), value) && IsScalar(value)) {
    AppendCodePoint(value, out);
    return true;
  }
  if (name.size() == 1) {
    // The cast keeps a byte above 0x7F from being sign-extended into a wrong unit.
    out.push_back(static_cast<unsigned char>(name[0]));
    return true;
  }
  return false;
}

}  // namespace

bool AppendGlyphText(std::string_view name, std::u16string& out) {
  if (name.size() > kMaxGlyphName || name == ".notdef") return false;
  // Going first lets a listed name that itself contains a period or underscore keep its own text.
  if (AppendComponent(name, out)) return true;
  // ISO 32000-1 and the glyph list's naming rules: a suffix after a period is dropped, and an underscore
  // joins the names of a ligature's parts.
  const std::string_view base = name.substr(0, name.find('.'));
  if (base.empty()) return false;
  const std::size_t start = out.size();
  std::size_t from = 0;
  // The test includes the end so that a trailing underscore yields an empty part and fails: "f_"
  // is refused, while "f_f_i.alt" gives the three letters ffi.
  while (from <= base.size()) {
    const std::size_t to = std::min(base.find('_', from), base.size());
    if (!AppendComponent(base.substr(from, to - from), out)) {
      out.resize(start);
      return false;
    }
    from = to + 1;
  }
  return true;
}

bool ContainsCJKChar(std::u16string_view text) { return std::any_of(text.begin(), text.end(), IsCJKChar); }
bool ContainsLetterlikeChar(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), IsLetterlikeChar);
}
bool ContainsCJKCompatFormChar(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), IsCJKCompatFormChar);
}

}  // namespace zel::pivra::content
