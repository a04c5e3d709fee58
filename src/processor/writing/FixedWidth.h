// Numbers written into fields of a fixed width: the ten digits of offset and five of generation of a
// cross-reference entry (ISO 32000-1, 7.5.4), and the room that a writer leaves for a number it learns only
// later (the linearization parameters, a signature's byte range). A number cut to its field would point
// elsewhere, so a number that does not fit is not written: the output that needs it cannot be made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zel::pivra::processor {

// The digits of an offset in a field of fixed width: a cross-reference entry's (ISO 32000-1, 7.5.4), and the room
// that a writer leaves for an offset or length of the file that it learns later. No offset of a file that this
// library writes needs more, or it would not fit the entries.
inline constexpr std::size_t kOffsetDigits = 10;
// The largest number that those digits hold.
inline constexpr std::uint64_t kLargestOffset = [] {
  std::uint64_t largest = 0;
  for (std::size_t digit = 0; digit < kOffsetDigits; ++digit) largest = largest * 10 + 9;
  return largest;
}();
// The digits of a cross-reference entry's generation.
inline constexpr std::size_t kEntryGenerationDigits = 5;

// Raises -17 (the output cannot be written) unless the number has at most `digits` decimal digits.
void RequireDigits(std::uint64_t value, std::size_t digits);

// The decimal digits of a number that a field of `digits` characters holds. Raises -17 when it takes more.
std::string DigitsInField(std::uint64_t value, std::size_t digits);

// Fills the field with the number's decimal digits after as many zeros as leave room for them: "0000012345"
// for 12345 in ten characters. Raises -17 when the number takes more than the field.
void WriteDigitsInField(std::span<char> field, std::uint64_t value);

}  // namespace zel::pivra::processor
