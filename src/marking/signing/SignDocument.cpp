#include "marking/signing/SignDocument.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>

#include "platform/FileError.h"
#include "platform/InPlaceFile.h"
#include "platform/OutputFile.h"
#include "processor/writing/FixedWidth.h"

namespace zel::pivra::marking {
namespace {

using processor::CPDFProcException;
using processor::prcResult;

// A digest is taken again when it holds a line feed, each time over a file one blank longer; after this many
// runs the last digest serves.
constexpr int kDigestRuns = 10;

// The file without the hole: the bytes that the signature covers, in order.
void WriteSignedBytes(const platform::InPlaceFile& file, const SignatureHole& hole, const std::string& target) {
  platform::OutputFile out = platform::OutputFile::Open(target);
  std::string piece(std::size_t{1} << 20, '\0');
  const std::uint64_t size = file.Size();
  for (std::uint64_t offset = 0; offset < size;) {
    if (offset == hole.start) offset = hole.end;
    const std::uint64_t stop = offset < hole.start ? hole.start : size;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), stop - offset));
    if (want == 0) break;
    const std::size_t read = file.ReadAt(offset, std::span(piece.data(), want));
    if (read == 0) throw platform::FileError(EIO, "the file ended early");
    out.Write(std::string_view(piece).substr(0, read));
    offset += read;
  }
  out.Close();
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const char byte : bytes) {
    text += kDigits[static_cast<unsigned char>(byte) >> 4];
    text += kDigits[static_cast<unsigned char>(byte) & 15];
  }
  return text;
}

}  // namespace

// A length of the file is an offset: it has the room that every offset of the file has.
static_assert(kRangeLengthPlaceholder.size() == processor::kOffsetDigits);

std::string RangeLengthText(std::uint64_t length) {
  const std::string digits = processor::DigitsInField(length, kRangeLengthPlaceholder.size());
  return digits + std::string(kRangeLineEnd) + std::string(kRangeLengthPlaceholder.size() - digits.size(), ' ');
}

std::string ByteRangeLine(const SignatureHole& hole) {
  return "/ByteRange [ 0 " + std::to_string(hole.start) + " " + std::to_string(hole.end) + " " +
         std::string(kRangeLengthPlaceholder) + std::string(kRangeLineEnd);
}

void SignDocument(SigningContext& context, const std::string& path, const SignatureHole& hole, std::uint32_t time) {
  try {
    platform::InPlaceFile file(path);
    std::uint64_t length = file.Size() - hole.end;
    file.WriteAt(hole.placeholder, RangeLengthText(length));
    for (int run = 1;; ++run) {
      WriteSignedBytes(file, hole, context.SignedBytesFile());
      const std::string digest = context.DigestSignedBytes();
      if (digest.find('\n') == std::string::npos || run == kDigestRuns) break;
      // A digest holding a line feed is made again over a file one blank longer, the second range grown to
      // cover the blank, so that the digest file holds no line break.
      ++length;
      file.WriteAt(hole.placeholder, RangeLengthText(length));
      file.Append(" ");
    }
    const std::string signature = Hex(context.Sign(time));
    if (signature.size() > hole.size) throw CPDFProcException(prcResult::kSignatureUnavailable);
    file.WriteAt(hole.start + 1, signature);
    file.Close();
  } catch (const platform::FileError&) {
    throw CPDFProcException(prcResult::kOutputOpenFailed);
  }
}

}  // namespace zel::pivra::marking
