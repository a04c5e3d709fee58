/*
 * Turns the raw pointers and 64-bit integers of the exported operations into owned strings and
 * 32-bit values, or raises the invalid parameter error. The text functions differ only in how they
 * treat null and empty, so choosing one of them sets the contract of a parameter. The number
 * functions test the range before they narrow, and PageIndex and RequiredTexts build on the
 * simpler checks.
 */
#include "facade/Arguments.h"

#include <pivra/PDFProcessor.h>

#include <limits>

#include "facade/WideText.h"

namespace zel::pivra::facade {

using processor::CPDFProcException;
using processor::prcResult;

void RaiseInvalidParameter() { throw CPDFProcException(prcResult::kInvalidParameter); }

std::string RequiredText(const char* text) {
  // The null test has to come first, since the second test reads the first character.
  Require(text != nullptr && *text != '\0');
  return text;
}

std::string PresentText(const char* text) {
  Require(text != nullptr);
  return text;
}

std::string OptionalText(const char* text) { return text == nullptr ? std::string() : std::string(text); }

std::optional<std::string> OptionalTextOrNone(const char* text) {
  // Null and empty stay distinct here, whereas OptionalText merges them: null gives no value, ""
  // gives a value that is empty.
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

std::u16string RequiredWide(const wchar_t* text) {
  Require(text != nullptr && *text != L'\0');
  return WideToUtf16(text);
}

std::u16string PresentWide(const wchar_t* text) {
  Require(text != nullptr);
  return WideToUtf16(text);
}

std::optional<std::u16string> OptionalWide(const wchar_t* text) {
  if (text == nullptr) return std::nullopt;
  return WideToUtf16(text);
}

std::int32_t Int32(long value) {
  // The limits themselves pass: 2147483647 is accepted and 2147483648 refused. Casting without
  // this test would turn the latter into a negative number.
  Require(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(value);
}

std::uint32_t UInt32(unsigned long value) {
  Require(value <= std::numeric_limits<std::uint32_t>::max());
  return static_cast<std::uint32_t>(value);
}

std::int32_t PageIndex(long page) {
  Require(page >= 0);
  return Int32(page);
}

std::vector<std::string> RequiredTexts(const char* const* texts, int count) {
  // A count of 0 is accepted and gives an empty vector, but the array pointer must still not be
  // null. A negative count has to be refused before the cast below, which would make it a huge
  // size.
  Require(texts != nullptr && count >= 0);
  std::vector<std::string> copies;
  copies.reserve(static_cast<std::size_t>(count));
  // Entries may be empty texts, as only null is refused. A caller that needs real paths must test
  // for that itself, as MergeBatch does.
  for (int index = 0; index < count; ++index) copies.push_back(PresentText(texts[index]));
  return copies;
}

}  // namespace zel::pivra::facade
