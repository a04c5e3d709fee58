#include "processor/writing/StagedOutput.h"

#include <pivra/PDFProcessor.h>

#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TempFolder.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

StagedOutput::StagedOutput(const std::string& output, std::vector<std::string> inputs)
    : output_(output), inputs_(std::move(inputs)) {
  try {
    const std::string target = platform::ResolveLinks(output);
    std::string folder = platform::ParentFolder(target);
    if (platform::KindOfFile(target) == platform::FileKind::kOther) folder = platform::GetProductTempFolder();
    try {
      path_ = platform::GetTempFileNameInFolder(folder, platform::kWorkFilePrefix);
    } catch (const platform::FileError&) {
      path_ = platform::MakeTempFileName();
    }
  } catch (const platform::FileError&) {
    throw CPDFProcException(prcResult::kOutputOpenFailed);
  }
}

StagedOutput::~StagedOutput() {
  if (!committed_) platform::RemoveFile(path_);
}

void StagedOutput::Commit() {
  // The last step's result is copied through a work file for the output, which puts it in place the
  // way every single step does; when the staged file lies beside the output, a rename would do, but
  // the copy keeps one way of replacing a file.
  try {
    const platform::File result(path_);
    WorkFile work(output_, inputs_);
    std::string piece(1 << 20, '\0');
    for (std::uint64_t done = 0; done < result.Size();) {
      const std::size_t read = result.ReadAt(done, piece);
      if (read == 0) throw CPDFProcException(prcResult::kOutputOpenFailed);
      work.Append(std::string_view(piece).substr(0, read));
      done += read;
    }
    work.Commit();
  } catch (const platform::FileError&) {
    throw CPDFProcException(prcResult::kOutputOpenFailed);
  }
  platform::RemoveFile(path_);
  committed_ = true;
}

}  // namespace zel::pivra::processor
