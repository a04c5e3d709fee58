#include "processor/assembly/Split.h"

#include <pivra/PDFProcessor.h>

#include <optional>

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "processor/assembly/PageRemoval.h"
#include "processor/core/CatchMap.h"
#include "processor/queries/DocumentQueries.h"
#include "processor/rewriting/Rewrites.h"
#include "processor/writing/StagedOutput.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void InvalidParameter() { throw CPDFProcException(prcResult::kInvalidParameter); }

// Two spellings of one file (a link, "./", a second hard link) are one output.
bool NameOneFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  try {
    return platform::IsSameFile(first, second) || platform::ResolveLinks(first) == platform::ResolveLinks(second);
  } catch (const platform::FileError&) {
    return false;  // a folder that does not exist: writing there fails later, with its own code
  }
}

// One part: staged beside its output, the other part's pages removed, optimised when asked.
void MakePart(std::optional<StagedOutput>& part, const std::string& input, const std::string& output,
              std::uint32_t first, std::uint32_t last, SplitParts parts) {
  if (output.empty()) return;
  part.emplace(output, std::vector<std::string>{input});
  if (parts == SplitParts::kAsWritten) {
    DeletePagesBody(input, part->Path(), first, last);
    return;
  }
  // The part before optimising is a step of its own, optimised into the part's file: optimising a file
  // in place would put on the disk a file that is thrown away.
  const StagedOutput step(output, std::vector<std::string>{input});
  DeletePagesBody(input, step.Path(), first, last);
  OptimizeDocument(step.Path(), part->Path(), "");
}

}  // namespace

void SplitBody(const std::string& input, const std::string& firstOutput, const std::string& secondOutput,
               std::int32_t page, SplitParts parts) {
  RunBody(WrongPasswordIs::kEncrypted, [&] {
    if (!firstOutput.empty() && !secondOutput.empty() && NameOneFile(firstOutput, secondOutput)) InvalidParameter();
    if (page < 0) InvalidParameter();
    const long count = GetPageCountOfFile(input, "");
    if (page == 0 || page >= count) InvalidParameter();
    const auto cut = static_cast<std::uint32_t>(page);
    const auto last = static_cast<std::uint32_t>(count - 1);
    std::optional<StagedOutput> head;
    std::optional<StagedOutput> tail;
    MakePart(head, input, firstOutput, cut, last, parts);
    MakePart(tail, input, secondOutput, 0, cut - 1, parts);
    if (head) head->Commit();
    if (tail) tail->Commit();
  });
}

}  // namespace zel::pivra::processor
