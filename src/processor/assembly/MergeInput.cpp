#include "processor/assembly/MergeInput.h"

#include <pivra/PDFProcessor.h>

#include "objects/ZosPageTree.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void Invalid() { throw CPDFProcException(prcResult::kInvalidFileFormat); }

}  // namespace

MergeInput::MergeInput(const std::string& path, MergeRules rules, InputCheck check, Numbering numbering)
    : doc(std::make_unique<objects::ZosDoc>(path, "")) {
  if (numbering == Numbering::kKept) doc->KeepNamesBeyondTable();
  if (const auto encrypt = doc->GetEncrypt(); encrypt && !encrypt->Is<objects::ZosNull>()) {
    throw CPDFProcException(prcResult::kEncrypted);
  }
  catalog = doc->GetRoot();
  const auto* entries = catalog->As<objects::ZosDict>();
  if (!entries) Invalid();
  // The joined tree names each document's root as a kid, which needs it to be an object of its own
  // (ISO 32000-1, 7.7.2).
  const auto* pages = entries->Get("Pages");
  if (!pages || !pages->Is<objects::ZosRef>()) Invalid();
  pagesNumber = pages->As<objects::ZosRef>()->Number();
  const objects::ZosObjPtr root = doc->GetObject(pagesNumber);
  if (!root->Is<objects::ZosDict>()) Invalid();
  const objects::ZosObjPtr count = doc->Get(root, "Count");
  const auto* integer = count ? count->As<objects::ZosInteger>() : nullptr;
  if (!integer || integer->Value() == 0 || (rules == MergeRules::kBatch && integer->Value() < 0)) Invalid();
  if (check == InputCheck::kWithoutPages) return;
  // The joined root counts the pages that the tree holds, and so does every node that the merge writes: a
  // Count may claim any number (ISO 32000-1, 7.7.3.2 has it count the leaves), and a viewer that skips a
  // subtree by its Count would place every later document's pages by the claim.
  objects::ForEachPage(
      *doc, [&](objects::ZosPageEntry&&) { ++pageCount; }, objects::CollectMiscountedNodes(*doc, miscounted));
}

}  // namespace zel::pivra::processor
