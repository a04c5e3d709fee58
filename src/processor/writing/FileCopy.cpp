/*
 * Both copies read the input in pieces, so memory use does not grow with the file. One appends to
 * a sink that the caller goes on writing to, patching the version digits on the way; the other
 * fills a work file and commits it only after the last piece.
 */
#include "processor/writing/FileCopy.h"

#include <pivra/PDFProcessor.h>

#include <optional>

#include "objects/ZosFileCursor.h"
#include "objects/ZosSink.h"
#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

namespace {

constexpr std::size_t kPiece = 1 << 20;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

void CopyWithVersion(const objects::ZosDoc& doc, objects::ZosSink& sink, objects::ZosDoc::Version version) {
  const platform::File& file = *doc.File();
  // The header's "d.d" after "%PDF-", replaced only when it stands there as two digits and a point.
  const std::uint64_t digits = doc.HeaderOffset() + 5;
  std::optional<std::string> header;
  const objects::ZosDoc::Version own = doc.GetVersion();
  // Pairs compare major first, then minor: 2.0 is above 1.7, and an equal version leaves the
  // header alone.
  if (std::pair(version.major, version.minor) > std::pair(own.major, own.minor)) {
    const std::string old = objects::ReadFileRange(file, digits, 3);
    if (old.size() == 3 && IsDigit(old[0]) && old[1] == '.' && IsDigit(old[2])) {
      header = {static_cast<char>('0' + version.major), '.', static_cast<char>('0' + version.minor)};
    }
  }
  // Starting with a line break means an empty file gets none added.
  char last = '\n';
  for (std::uint64_t offset = 0; offset < file.Size(); offset += kPiece) {
    std::string piece = objects::ReadFileRange(file, offset, kPiece);
    // An empty piece before the file's size is reached means the bytes cannot be had; going on
    // would shift all later offsets.
    if (piece.empty()) throw objects::ZosDoc::InvalidPDFFile();
    for (std::uint64_t at = 0; header && at < header->size(); ++at) {
      // The digits may straddle two pieces: with digits at 1048575, the first is the last byte of
      // one piece and the other two characters open the next.
      if (digits + at >= offset && digits + at < offset + piece.size()) piece[digits + at - offset] = (*header)[at];
    }
    sink.Append(piece);
    last = piece.back();
  }
  if (last != '\n' && last != '\r') sink.Append('\n');
}

void CopyFileAsIs(const std::string& input, const std::string& output) {
  if (platform::IsSameFile(input, output)) return;
  std::optional<platform::File> file;
  try {
    file.emplace(input);
  } catch (const platform::FileError&) {
    throw CPDFProcException(prcResult::kInputOpenFailed);
  }
  WorkFile work(output, {input});
  for (std::uint64_t offset = 0; offset < file->Size(); offset += kPiece) {
    std::string piece;
    // Only the read is inside the try, so a failure to write is not reported as one of the input.
    try {
      piece = objects::ReadFileRange(*file, offset, kPiece);
    } catch (const platform::FileError&) {
      throw CPDFProcException(prcResult::kInputOpenFailed);
    }
    if (piece.empty()) throw CPDFProcException(prcResult::kInputOpenFailed);
    work.Append(piece);
  }
  work.Commit();
}

}  // namespace zel::pivra::processor
