/*
 * Each writer checks the digit count before it produces anything, so a number too wide throws and
 * leaves the field untouched.
 */
#include "processor/writing/FixedWidth.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>

namespace zel::pivra::processor {

namespace {

// Zero takes one digit too.
std::size_t DigitCount(std::uint64_t value) {
  std::size_t count = 1;
  for (; value >= 10; value /= 10) ++count;
  return count;
}

}  // namespace

void RequireDigits(std::uint64_t value, std::size_t digits) {
  if (DigitCount(value) > digits) throw CPDFProcException(prcResult::kOutputOpenFailed);
}

std::string DigitsInField(std::uint64_t value, std::size_t digits) {
  RequireDigits(value, digits);
  return std::to_string(value);
}

void WriteDigitsInField(std::span<char> field, std::uint64_t value) {
  RequireDigits(value, field.size());
  char* const end = field.data() + field.size();
  char* at = end;
  // Digits are filled in from the right; the loop runs at least once, so 0 still gives a digit.
  // For 305 in five characters, 5, 0 and 3 are stored, then two zeros before them.
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::fill(field.data(), at, '0');
}

}  // namespace zel::pivra::processor
