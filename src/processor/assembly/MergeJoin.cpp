#include "processor/assembly/MergeJoin.h"

#include <algorithm>
#include <utility>

#include "processor/assembly/MergeAssembler.h"
#include "processor/assembly/MergeFileCopy.h"
#include "processor/assembly/MergeInput.h"
#include "processor/core/CatchMap.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

using Version = objects::ZosDoc::Version;

namespace {

// The header holds one digit each (ISO 32000-1, 7.5.2).
Version Higher(Version current, Version other) {
  other = {std::clamp(other.major, 0, 9), std::clamp(other.minor, 0, 9)};
  return std::pair(other.major, other.minor) > std::pair(current.major, current.minor) ? other : current;
}

}  // namespace

void JoinDocuments(const std::vector<std::string>& inputs, const std::string& output, MergeRules rules) {
  // Both inputs are opened with the empty password, so one that needs another is simply encrypted.
  RunBody(WrongPasswordIs::kEncrypted, [&] {
    MergeInput first(inputs.front());
    // The result is as new as its newest input; the first's header is rewritten as it is copied.
    Version version = first.doc->GetVersion();
    for (std::size_t index = 1; index < inputs.size(); ++index) {
      version = Higher(version, objects::ZosDoc::GetFileVersion(inputs[index]));
    }
    WorkFile work(output, inputs);
    CopyWithVersion(*first.doc, work, version);
    MergeAssembler assembler(work, output, *first.doc, rules);
    assembler.Add(first, 0);
    first.doc.reset();
    for (std::size_t index = 1; index < inputs.size(); ++index) {
      MergeInput input(inputs[index]);
      assembler.Add(input, index);
    }
    assembler.Finish();
    work.Commit();
  });
}

}  // namespace zel::pivra::processor
