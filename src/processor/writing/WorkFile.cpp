/*
 * Gathers a writer's bytes in a memory window, passes them to a work file and finally puts that
 * file in the output's place. Open settles whether this will be a rename or a copy, and Commit
 * acts on it. Whatever touches the file directly empties the window first, so that bytes land in
 * the order they were written. Failures of the file's own operations leave here as
 * kOutputOpenFailed.
 */
#include "processor/writing/WorkFile.h"

#include <pivra/PDFProcessor.h>

#include <cstring>

#include "objects/ZosModifier.h"
#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TempFolder.h"
#include "processor/writing/Placement.h"
#include "processor/writing/StagedOutput.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void CannotWrite() { throw CPDFProcException(prcResult::kOutputOpenFailed); }

}  // namespace

WorkFile::WorkFile(const std::string& output, std::initializer_list<std::string> inputs) {
  Open(output, std::vector<std::string>(inputs));
}

WorkFile::WorkFile(const std::string& output, const std::vector<std::string>& inputs) { Open(output, inputs); }

// Creating the file is the last step on both paths, so an Open that throws leaves no work file
// behind; the destructor would not run to remove it.
void WorkFile::Open(const std::string& output, const std::vector<std::string>& inputs) {
  SetWindow(pending_.get(), pending_.get() + kPendingBytes);
  try {
    target_ = platform::ResolveLinks(output);
    const platform::FileKind kind = platform::KindOfFile(target_);
    if (kind == platform::FileKind::kDirectory) CannotWrite();
    copyInPlace_ = kind == platform::FileKind::kOther;
    // Once one input matches, the rest are not compared; the answer makes Commit ask for a sync
    // before the rename.
    for (const std::string& input : inputs) replacesInput_ = replacesInput_ || platform::IsSameFile(input, target_);
    if (!copyInPlace_) {
      try {
        file_.emplace(platform::OutputFile::CreateUnique(platform::ParentFolder(target_), platform::kWorkFilePrefix));
        return;
      } catch (const platform::FileError&) {
        // A folder that takes no new files: the result is built in the temporary folder and copied.
        copyInPlace_ = true;
      }
    }
    file_.emplace(platform::OutputFile::CreateUnique(platform::GetProductTempFolder(), platform::kWorkFilePrefix));
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

WorkFile::~WorkFile() {
  if (!committed_ && file_) platform::RemoveFile(file_->Path());
}

void WorkFile::Overflow(std::string_view bytes) {
  WritePending();
  // The window is empty at this point: a piece of 65535 bytes fits into it, while one of 65536
  // goes straight to the file.
  if (bytes.size() < kPendingBytes) {
    Append(bytes);
  } else {
    WriteThrough(bytes);  // a large piece of stream data goes as it is
  }
}

void WorkFile::WritePending() {
  // Counted before the window is reset, because Pending measures from the window's next free byte.
  // The bytes themselves stay in the buffer until they are written.
  const std::size_t pending = Pending();
  SetWindow(pending_.get(), pending_.get() + kPendingBytes);
  WriteThrough(std::string_view(pending_.get(), pending));
}

void WorkFile::WriteThrough(std::string_view bytes) {
  try {
    file_->Write(bytes);
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

std::uint64_t WorkFile::CopyFrom(const platform::File& source, std::uint64_t offset, std::uint64_t length) {
  // The buffered bytes belong before the copied ones.
  WritePending();
  try {
    return file_->CopyFrom(source, offset, length);
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

void WorkFile::Skip(std::uint64_t bytes) {
  WritePending();
  try {
    file_->Skip(bytes);
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

void WorkFile::Flush() {
  WritePending();
  try {
    file_->Flush();
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

void WorkFile::Commit() {
  WritePending();
  try {
    // Closed before anything touches the output, so that an error reported on closing leaves the
    // output as it was.
    file_->Close();
  } catch (const platform::FileError&) {
    CannotWrite();
  }
  // A staged file takes the result without its being written back to the disk, which only the output needs.
  if (!copyInPlace_ && StagedOutput::IsStaged(target_) && platform::ExchangeFiles(file_->Path(), target_)) {
    // After the exchange the work file's name holds what the staged file held before, and that is
    // what goes.
    platform::RemoveFile(file_->Path());
    committed_ = true;
    return;
  }
  PlaceFinishedFile(file_->Path(), target_, copyInPlace_ ? Placement::kCopyInPlace : Placement::kRename,
                    replacesInput_);
  // A copy leaves the work file where it was, and with committed_ set the destructor will not
  // remove it.
  if (copyInPlace_) platform::RemoveFile(file_->Path());
  committed_ = true;
}

}  // namespace zel::pivra::processor
