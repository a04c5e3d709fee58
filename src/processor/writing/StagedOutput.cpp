/*
 * Picks a unique file name near the output, hands it to the steps of an operation and on Commit
 * moves the file of that name onto the output. Each object links itself into a per-thread stack
 * through innermost and outer_, which IsStaged walks and the destructor pops. Objects on one
 * thread must therefore end in the reverse order of their making.
 */
#include "processor/writing/StagedOutput.h"

#include <pivra/PDFProcessor.h>

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TempFolder.h"
#include "processor/writing/Placement.h"

namespace zel::pivra::processor {

namespace {
thread_local const StagedOutput* innermost = nullptr;
}

StagedOutput::StagedOutput(const std::string& output, std::vector<std::string> inputs)
    : output_(output), inputs_(std::move(inputs)), outer_(innermost) {
  try {
    const std::string target = platform::ResolveLinks(output);
    std::string folder = platform::ParentFolder(target);
    if (platform::KindOfFile(target) == platform::FileKind::kOther) folder = platform::GetProductTempFolder();
    try {
      path_ = platform::GetTempFileNameInFolder(folder, platform::kWorkFilePrefix);
    } catch (const platform::FileError&) {
      // The output's folder takes no new file; Commit later compares the two folders and copies
      // when they differ.
      path_ = platform::MakeTempFileName();
    }
  } catch (const platform::FileError&) {
    throw CPDFProcException(prcResult::kOutputOpenFailed);
  }
  // Linked in last: a constructor that throws gets no destructor call, so an earlier link would be
  // left dangling.
  innermost = this;
}

StagedOutput::~StagedOutput() {
  innermost = outer_;
  if (!committed_) platform::RemoveFile(path_);
}

bool StagedOutput::IsStaged(const std::string& path) {
  for (const StagedOutput* staged = innermost; staged; staged = staged->outer_) {
    if (staged->path_ == path) return true;
  }
  return false;
}

void StagedOutput::Commit() {
  std::string target;
  bool replacesInput = false;
  try {
    target = platform::ResolveLinks(output_);
    for (const std::string& input : inputs_) replacesInput = replacesInput || platform::IsSameFile(input, target);
  } catch (const platform::FileError&) {
    throw CPDFProcException(prcResult::kOutputOpenFailed);
  }
  const bool beside = platform::ParentFolder(path_) == platform::ParentFolder(target) &&
                      platform::KindOfFile(target) != platform::FileKind::kOther;
  PlaceFinishedFile(path_, target, beside ? Placement::kRename : Placement::kCopyInPlace, replacesInput);
  if (!beside) platform::RemoveFile(path_);
  // Set last, so that the destructor still removes the staged file when placing it throws.
  committed_ = true;
}

}  // namespace zel::pivra::processor
