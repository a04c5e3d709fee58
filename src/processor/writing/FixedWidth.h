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

// The widths of a cross-reference entry's offset and generation (ISO 32000-1, 7.5.4).
inline constexpr std::size_t kEntryOffsetDigits = 10;
inline constexpr std::size_t kEntryGenerationDigits = 5;

// Raises -17 (the output cannot be written) unless the number has at most `digits` decimal digits.
void RequireDigits(std::uint64_t value, std::size_t digits);

// The decimal digits of a number that a field of `digits` characters holds. Raises -17 when it takes more.
std::string DigitsInField(std::uint64_t value, std::size_t digits);

// Fills the field with the number's decimal digits after as many zeros as leave room for them: "0000012345"
// for 12345 in ten characters. Raises -17 when the number takes more than the field.
void WriteDigitsInField(std::span<char> field, std::uint64_t value);

}  // namespace zel::pivra::processor
