/*
 * Packs RGB triples into colours, compares fonts, sizes image data, and keeps the text of a page's
 * phrases in one shared array of UTF-16 units. A phrase holds only an offset and a length into
 * that array, and these stay valid when the array grows, while pointers and views into it may not.
 * Text that has to be written goes to the array's end and the phrase is then pointed at it; the
 * units it had before stay where they are until Clear empties the store.
 */
#include "content/layout/LayoutModel.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zel::pivra::content {

std::uint32_t RGBToColorRef(const double* rgb) {
  std::uint32_t color = 0;
  for (int i = 0; i < 3; ++i) {
    // Rounds half up: 0.5 gives 127.5 + 0.5 = 128. The clamp has to come before the cast, since
    // converting a negative double to an unsigned type is undefined.
    const double scaled = std::trunc(rgb[i] * 255 + 0.5);
    const auto byte = static_cast<std::uint32_t>(std::clamp(scaled, 0.0, 255.0)) & 0xFF;
    // Red goes to the lowest byte, so 1, 0.5, 0 becomes 0x000080FF.
    color |= byte << (8 * i);
  }
  return color;
}

bool CZDOCFont::IsSameFont(const CZDOCFont& other) const {
  return name == other.name && fontType == other.fontType && style == other.style && widthFactor == other.widthFactor &&
         maxWidth == other.maxWidth && descent == other.descent && slant == other.slant &&
         charsetClass == other.charsetClass && ascentExcess == other.ascentExcess &&
         descentExcess == other.descentExcess;
}

std::size_t CZDOCImage::GetDataSize() const {
  // Zero or negative geometry stops here; cast to an unsigned type, a negative size would become
  // huge, and a zero alignment would divide by zero.
  if (width <= 0 || height <= 0 || bitsPerComponent <= 0 || rowAlignBits <= 0) return 0;
  const std::size_t components = colorKind == 1 ? 3 : colorKind == 2 ? 4 : 1;
  const auto align = static_cast<std::size_t>(rowAlignBits);
  std::size_t bits = static_cast<std::size_t>(bitsPerComponent) * static_cast<std::size_t>(width) * components;
  // Three pixels of 8-bit RGB take 72 bits; an alignment of 32 makes that 96, or 12 bytes a row.
  bits = (bits + align - 1) / align * align;
  return bits / 8 * static_cast<std::size_t>(height);
}

void CZDOCPage::Clear() {
  resolution = 0;
  pageRect.SetRectEmpty();
  fonts.clear();
  phrases.clear();
  letters.clear();
  paths.clear();
  images.clear();
  text_.clear();
}

std::u16string_view CZDOCPage::Detached(std::u16string_view text, std::u16string& copy) const {
  // std::less orders unrelated pointers too, which the built-in comparison does not promise. The
  // view returned may point into copy, so copy must outlive it.
  const std::less<> before;
  if (text.empty() || before(text.data(), text_.data()) || !before(text.data(), text_.data() + text_.size())) {
    return text;
  }
  copy.assign(text);
  return copy;
}

void CZDOCPage::SetText(CZDOCPhrase& phrase, std::u16string_view text) {
  std::u16string copy;
  text = Detached(text, copy);
  phrase.textOffset = static_cast<std::uint32_t>(text_.size());
  phrase.textLength = static_cast<std::uint32_t>(text.size());
  text_.insert(text_.end(), text.begin(), text.end());
}

void CZDOCPage::AppendText(CZDOCPhrase& phrase, std::u16string_view more) {
  std::u16string copy;
  more = Detached(more, copy);
  const std::size_t start = text_.size();
  text_.resize(start + phrase.textLength + more.size());
  // Iterators are taken after the resize, which may have moved the store. With 10 units stored, a
  // phrase of 2 and 4 more, the text fills units 10 to 15.
  auto out = std::copy_n(text_.begin() + phrase.textOffset, phrase.textLength,
                         text_.begin() + static_cast<std::ptrdiff_t>(start));
  std::copy(more.begin(), more.end(), out);
  phrase.textOffset = static_cast<std::uint32_t>(start);
  phrase.textLength += static_cast<std::uint32_t>(more.size());
}

void CZDOCPage::AppendText(CZDOCPhrase& phrase, const CZDOCPhrase& other) {
  // Offset 0 with length 5 meets offset 5, so only the length grows. Both phrases then share
  // units, and SetUnit through one shows in the other.
  if (phrase.textOffset + phrase.textLength == other.textOffset) {
    // The texts lie one after the other already, as they do for neighbours made in turn.
    phrase.textLength += other.textLength;
    return;
  }
  const std::size_t start = text_.size();
  text_.resize(start + phrase.textLength + other.textLength);
  std::copy_n(text_.begin() + phrase.textOffset, phrase.textLength, text_.begin() + static_cast<std::ptrdiff_t>(start));
  std::copy_n(text_.begin() + other.textOffset, other.textLength,
              text_.begin() + static_cast<std::ptrdiff_t>(start + phrase.textLength));
  phrase.textOffset = static_cast<std::uint32_t>(start);
  phrase.textLength += other.textLength;
}

void CZDOCPage::SetJoinedText(CZDOCPhrase& phrase, const CZDOCPhrase& first, std::u16string_view middle,
                              const CZDOCPhrase& last) {
  std::u16string copy;
  middle = Detached(middle, copy);
  const std::size_t start = text_.size();
  const std::size_t length = first.textLength + middle.size() + last.textLength;
  text_.resize(start + length);
  auto out = text_.begin() + static_cast<std::ptrdiff_t>(start);
  out = std::copy_n(text_.begin() + first.textOffset, first.textLength, out);
  out = std::copy(middle.begin(), middle.end(), out);
  std::copy_n(text_.begin() + last.textOffset, last.textLength, out);
  // Set only after the copies, so phrase may itself be first or last.
  phrase.textOffset = static_cast<std::uint32_t>(start);
  phrase.textLength = static_cast<std::uint32_t>(length);
}

}  // namespace zel::pivra::content
