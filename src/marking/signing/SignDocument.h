// Filling in a written signature: its byte ranges (ISO 32000-1, 12.8.1), the digest of the bytes they
// cover, and the signature's hexadecimal text in the hole left for it.
#pragma once

#include <cstdint>
#include <string>

#include "marking/signing/SigningContext.h"

namespace zel::pivra::marking {

// Where the signature dictionary's Contents and ByteRange stand in the file.
struct SignatureHole {
  std::uint64_t start = 0;        // the "<" that opens Contents
  std::uint64_t end = 0;          // just after its ">"
  std::size_t size = 0;           // hexadecimal digits between them
  std::uint64_t placeholder = 0;  // the placeholder that stands for the second range's length
};

// The placeholder for the second range's length and what follows it on its line; the digits replace it,
// blanks fill the line up to its old length.
inline constexpr std::string_view kRangeLengthPlaceholder = "1231231231";
inline constexpr std::string_view kRangeLineEnd = " ]    ";

// The ByteRange line that follows the hole: "/ByteRange [ 0 start end 1231231231 ]    ".
std::string ByteRangeLine(const SignatureHole& hole);
// What replaces the placeholder and what follows it: the length, the line's end and blanks. Raises -17
// when the length takes more digits than the placeholder has.
std::string RangeLengthText(std::uint64_t length);

// Signs the finished file in place. Raises -38 when the tool fails or the signature does not fit the hole,
// and -17 when the file cannot be changed or the second range's length does not fit its placeholder.
void SignDocument(SigningContext& context, const std::string& path, const SignatureHole& hole, std::uint32_t time);

}  // namespace zel::pivra::marking
