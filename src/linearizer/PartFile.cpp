/*
 * Keeps the part in a uniquely named temporary file and plays it back into another output in
 * pieces of up to 1 MiB, turning platform file errors into one output error.
 */
#include "linearizer/PartFile.h"

#include <pivra/PDFProcessor.h>

#include <string>

#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/TempFolder.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void CannotWrite() { throw CPDFProcException(prcResult::kOutputOpenFailed); }

}  // namespace

PartFile::PartFile() {
  try {
    file_.emplace(platform::OutputFile::CreateUnique(platform::GetProductTempFolder(), platform::kWorkFilePrefix));
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

PartFile::~PartFile() {
  if (file_) platform::RemoveFile(file_->Path());
}

void PartFile::Overflow(std::string_view bytes) {
  try {
    file_->Write(bytes);
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

void PartFile::CopyTo(PdfOutput& output) {
  try {
    file_->Flush();
    const platform::File part(file_->Path());
    // A file whose size differs from what was written is refused before any byte reaches the
    // output.
    if (part.Size() != file_->Position()) CannotWrite();
    std::string piece(std::size_t{1} << 20, '\0');
    for (std::uint64_t done = 0; done < part.Size();) {
      const std::size_t read = part.ReadAt(done, piece);
      // A read of nothing would leave done unchanged and the loop without an end.
      if (read == 0) CannotWrite();
      // A read may fill only the front of the buffer.
      output.Append(std::string_view(piece).substr(0, read));
      done += read;
    }
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

}  // namespace zel::pivra::processor
