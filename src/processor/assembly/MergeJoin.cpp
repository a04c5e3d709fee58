#include "processor/assembly/MergeJoin.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Memory.h"
#include "processor/assembly/MergeAssembler.h"
#include "processor/assembly/MergeInput.h"
#include "processor/core/CatchMap.h"
#include "processor/writing/FileCopy.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

using Version = objects::ZosDoc::Version;

namespace {

// The header holds one digit each (ISO 32000-1, 7.5.2).
Version Higher(Version current, Version other) {
  other = {std::clamp(other.major, 0, 9), std::clamp(other.minor, 0, 9)};
  return std::pair(other.major, other.minor) > std::pair(current.major, current.minor) ? other : current;
}

bool HasOutlineItems(const MergeInput& input) { return processor::HasOutlineItems(*input.doc, input.catalog); }

// Outlines are joined only when two documents or more have items; a single outline is kept as it stands.
// The look ends at the second one found.
OutlineMode ChooseOutlineMode(const std::vector<std::string>& inputs, MergeRules rules, const MergeInput& first,
                              std::optional<MergeInput>& second) {
  // What the walk of the first's pages let go is given back before the second's table is read.
  platform::ReturnFreeMemory();
  second.emplace(inputs[1], rules, InputCheck::kWithoutPages);
  int found = (HasOutlineItems(first) ? 1 : 0) + (HasOutlineItems(*second) ? 1 : 0);
  for (std::size_t index = 2; index < inputs.size() && found < 2; ++index) {
    if (HasOutlineItems(MergeInput(inputs[index], rules, InputCheck::kWithoutPages))) ++found;
  }
  return found >= 2 ? OutlineMode::kJoined : OutlineMode::kKept;
}

}  // namespace

void JoinDocuments(const std::vector<std::string>& inputs, const std::string& output, MergeRules rules) {
  // Both inputs are opened with the empty password, so one that needs another is simply encrypted.
  RunBody(WrongPasswordIs::kEncrypted, [&] {
    MergeInput first(inputs.front(), rules, InputCheck::kWhole, Numbering::kKept);
    // The result is as new as its newest input; the first's header is rewritten as it is copied.
    Version version = first.doc->GetVersion();
    for (std::size_t index = 1; index < inputs.size(); ++index) {
      version = Higher(version, objects::ZosDoc::GetFileVersion(inputs[index]));
    }
    std::optional<MergeInput> second;
    const OutlineMode outlineMode = ChooseOutlineMode(inputs, rules, first, second);
    // The second input is opened again at its turn, and only then walks its pages: what it holds would
    // stay in its memory through the whole of the first's.
    second.reset();
    platform::ReturnFreeMemory();
    WorkFile work(output, inputs);
    CopyWithVersion(*first.doc, work, version);
    MergeAssembler assembler(work, output, *first.doc, rules, outlineMode);
    // A document's memory goes with its last object, the catalog held here among them.
    assembler.Add(first, 0);
    first.catalog.reset();
    first.doc.reset();
    platform::ReturnFreeMemory();
    second.emplace(inputs[1], rules);
    assembler.Add(*second, 1);
    second.reset();
    for (std::size_t index = 2; index < inputs.size(); ++index) {
      platform::ReturnFreeMemory();
      MergeInput input(inputs[index], rules);
      assembler.Add(input, index);
    }
    assembler.Finish();
    work.Commit();
  });
}

}  // namespace zel::pivra::processor
