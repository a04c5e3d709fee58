#include "processor/writing/WorkFile.h"

#include <pivra/PDFProcessor.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TempFolder.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void CannotWrite() { throw CPDFProcException(prcResult::kOutputOpenFailed); }

// The permissions a new file gets: 0666 less the process's umask, read without changing it.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:")) return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
  }
  return 0644;
}

}  // namespace

WorkFile::WorkFile(const std::string& output, std::initializer_list<std::string> inputs) {
  Open(output, std::vector<std::string>(inputs));
}

WorkFile::WorkFile(const std::string& output, const std::vector<std::string>& inputs) { Open(output, inputs); }

void WorkFile::Open(const std::string& output, const std::vector<std::string>& inputs) {
  try {
    target_ = platform::ResolveLinks(output);
    const platform::FileKind kind = platform::KindOfFile(target_);
    if (kind == platform::FileKind::kDirectory) CannotWrite();
    copyInPlace_ = kind == platform::FileKind::kOther;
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

void WorkFile::Append(std::string_view bytes) {
  // Writers append a token at a time; they are gathered here and handed on in large pieces.
  pending_.append(bytes);
  if (pending_.size() >= kPendingBytes) WritePending();
}

void WorkFile::WritePending() {
  try {
    file_->Write(pending_);
    pending_.clear();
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
    if (copyInPlace_) {
      file_->Close();
      // The output cannot be replaced by a rename: its own bytes are overwritten with the finished result.
      const platform::File result(file_->Path());
      platform::OutputFile destination = platform::OutputFile::Open(target_);
      std::string piece(1 << 20, '\0');
      for (std::uint64_t done = 0; done < result.Size();) {
        const std::size_t read = result.ReadAt(done, piece);
        if (read == 0) CannotWrite();
        destination.Write(std::string_view(piece).substr(0, read));
        done += read;
      }
      destination.Close();
      platform::RemoveFile(file_->Path());
      committed_ = true;
      return;
    }
    if (replacesInput_) file_->Sync();
    file_->Close();
    if (platform::KindOfFile(target_) == platform::FileKind::kRegular) {
      platform::CopyPermissions(target_, file_->Path());
    } else if (::chmod(file_->Path().c_str(), NewFileMode()) != 0) {
      CannotWrite();
    }
    platform::ReplaceFile(file_->Path(), target_,
                          replacesInput_ ? platform::Durability::kSynced : platform::Durability::kAsWritten);
    committed_ = true;
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

}  // namespace zel::pivra::processor
