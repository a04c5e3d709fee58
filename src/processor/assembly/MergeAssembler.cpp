#include "processor/assembly/MergeAssembler.h"

#include <algorithm>

#include "objects/Limits.h"
#include "objects/ZosDocIndex.h"
#include "objects/ZosSink.h"
#include "processor/assembly/MergeText.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosObjPtr;

namespace {

// Numbers above the bound of ISO 32000-1, C.2, would make a file that readers, this one too, refuse.
void CheckNumber(std::uint64_t number) {
  if (number > objects::limits::kMaxObjectNumber) throw objects::ZosLimitExceeded("Too many objects to merge");
}

}  // namespace

MergeAssembler::MergeAssembler(PdfOutput& output, const std::string& path, const objects::ZosDoc& first,
                               MergeRules rules, OutlineMode outlineMode)
    : rules_(rules),
      outlineMode_(outlineMode),
      writer_(output, path, first),
      outlines_(objects::ZosObjectId{}),
      fields_(rules == MergeRules::kPair ? FieldNaming::kNumberedByPlace : FieldNaming::kUnique) {}

void MergeAssembler::Add(MergeInput& input, std::size_t index) {
  objects::ZosDoc& doc = *input.doc;
  // A later document's objects take as many numbers in a row, none of them one that the first document names.
  if (index > 0) writer_.SkipNamedNumbers(std::max<std::uint32_t>(doc.GetSize(), 1) - 1);
  // The first document keeps its numbers; a later one's object n becomes n plus the last number taken.
  MergeRenumbering renumbering =
      index == 0 ? MergeRenumbering(doc, Numbering::kKept, 0, writer_.GetBaseObjectNumber() + 1)
                 : MergeRenumbering(doc, Numbering::kShifted, writer_.GetLastObjectNumber(), doc.GetSize());
  CheckNumber(std::uint64_t{renumbering.Offset()} + std::max<std::uint32_t>(doc.GetSize(), 1) - 1);
  MergePlan plan;
  // Names first: the renamed destinations change what every later text of the document says.
  JoinNames(doc, input.catalog, renumbering);
  const OutlineTop top = ReadOutlineTop(doc, input.catalog);
  fields_.Add(doc, input.catalog, renumbering, plan, index);
  layers_.Add(doc, input.catalog, renumbering);
  TakeInfoAndPageMode(doc, input.catalog, renumbering, index);
  // Once what the merge reads of the first document has been read, so that none of it names them.
  if (index == 0) TakeJoiningNumbers();
  kids_.push_back(ReferenceText(renumbering.NewId(input.pagesNumber)));
  pageCount_ += input.pageCount;
  plan.Change(input.pagesNumber, "Parent", ReferenceText(pagesId_));
  for (const auto& [number, pages] : input.miscounted) plan.Change(number, "Count", std::to_string(pages));
  if (outlineMode_ == OutlineMode::kJoined) {
    if (const auto first = outlines_.Add(top, renumbering, plan)) ReleaseHeld(first);
  } else if (!top.items.empty() && !keptOutline_) {
    keptOutline_ = TextThrough(*input.catalog->As<ZosDict>()->Get("Outlines"), renumbering);
  }
  if (index == 0) {
    WriteRevisions(doc, renumbering, plan);
  } else {
    writer_.ReserveNumbers(doc.GetSize());
    CopyObjects(doc, renumbering, plan);
  }
}

void MergeAssembler::TakeJoiningNumbers() {
  // Taken before any later document's objects, so that those can name them.
  pagesId_ = {writer_.ReserveObject(), 0};
  if (outlineMode_ == OutlineMode::kJoined) outlines_ = OutlineJoin({writer_.ReserveObject(), 0});
}

void MergeAssembler::JoinNames(objects::ZosDoc& doc, const ZosObjPtr& catalog, MergeRenumbering& renumbering) {
  for (KeyedJoin* join : {&destinations_, &namedDestinations_, &attachments_}) join->StartDocument();
  // A value is written where the entry stands; one that is no dictionary or array keeps nothing usable.
  const auto text = [&](const ZosObjPtr& value) -> std::optional<std::string> {
    if (!value->Is<ZosDict>() && !value->Is<objects::ZosArray>()) return std::nullopt;
    return TextThrough(*value, renumbering);
  };
  const auto joinTree = [&](const ZosObjPtr& names, std::string_view kind, KeyedJoin& join, bool renames) {
    const ZosObjPtr root = names ? doc.Get(names, kind) : nullptr;
    objects::ForEachTreeLeaf(doc, root, "Names", [&](const ZosObjPtr& key, const ZosObjPtr& value) {
      const auto* string = key->As<objects::ZosString>();
      auto written = text(value);
      if (!string || !written) return;
      const auto joined = join.Add(string->Bytes(), std::move(*written));
      if (renames && joined && *joined != string->Bytes())
        renumbering.RenameStringDestination(string->Bytes(), *joined);
    });
  };
  ZosObjPtr names = doc.Get(catalog, "Names");
  if (names && !names->Is<ZosDict>()) names = nullptr;
  joinTree(names, "Dests", destinations_, true);
  joinTree(names, "EmbeddedFiles", attachments_, false);
  const ZosObjPtr dests = doc.Get(catalog, "Dests");
  if (!dests || !dests->Is<ZosDict>()) return;
  for (const auto& [key, value] : dests->As<ZosDict>()->Entries()) {
    auto written = text(doc.Resolve(dests, value.get()));
    if (!written) continue;
    const auto joined = namedDestinations_.Add(key, std::move(*written));
    if (joined && *joined != key) renumbering.RenameNamedDestination(key, *joined);
  }
}

void MergeAssembler::TakeInfoAndPageMode(objects::ZosDoc& doc, const ZosObjPtr& catalog, MergeRenumbering& renumbering,
                                         std::size_t index) {
  if (const ZosObjPtr mode = doc.Get(catalog, "PageMode"); mode && mode->Is<objects::ZosName>()) {
    if (rules_ == MergeRules::kBatch || !pageMode_) pageMode_ = TextThrough(*mode, renumbering);
  }
  if (infoTaken_ || (rules_ == MergeRules::kPair && index > 0)) return;
  const objects::ZosObj* value = doc.Trailer().Get("Info");
  const ZosObjPtr info = doc.GetInfo();
  if (!value || !info || !info->Is<ZosDict>()) return;
  infoTaken_ = true;
  if (const auto* reference = value->As<objects::ZosRef>()) {
    info_ = renumbering.NewId(reference->Number());
  } else {
    directInfo_ = TextThrough(*info, renumbering);
  }
}

void MergeAssembler::WritePageTree() {
  objects::ZosSink& sink = writer_.Sink();
  writer_.WriteObject(pagesId_.number);
  sink.Append("<<\n/Type /Pages\n/Kids ");
  WriteArrayOfTexts(sink, kids_);
  sink.Append("\n/Count " + std::to_string(pageCount_) + "\n>>");
  writer_.EndObject();
}

void MergeAssembler::Finish() {
  ReleaseHeld(std::nullopt);
  WritePageTree();
  if (!outlines_.Empty()) outlines_.WriteRoot(writer_);
  if (directInfo_) {
    info_ = {writer_.BeginNewObject(), 0};
    writer_.Sink().Append(*directInfo_);
    writer_.EndObject();
  }
  const std::uint32_t catalog = WriteCatalog();
  CheckNumber(catalog);
  writer_.WriteXrefAndTrailer({catalog, 0}, info_, {}, XrefGaps::kSplitSections);
}

std::uint32_t MergeAssembler::WriteCatalog() {
  const std::uint32_t form = fields_.Empty() ? 0 : fields_.Write(writer_);
  const std::uint32_t destinations = destinations_.Empty() ? 0 : destinations_.WriteNameTree(writer_);
  const std::uint32_t attachments = attachments_.Empty() ? 0 : attachments_.WriteNameTree(writer_);
  const std::uint32_t named = namedDestinations_.Empty() ? 0 : namedDestinations_.WriteNameDictionary(writer_);
  const auto reference = [](std::uint32_t number) { return ReferenceText({number, 0}) + "\n"; };
  std::string text = "<<\n/Type /Catalog\n/Pages " + ReferenceText(pagesId_) + "\n";
  if (form) text += "/AcroForm " + reference(form);
  if (!outlines_.Empty()) text += "/Outlines " + ReferenceText(outlines_.Root()) + "\n";
  if (keptOutline_) text += "/Outlines " + *keptOutline_ + "\n";
  if (pageMode_) text += "/PageMode " + *pageMode_ + "\n";
  if (destinations || attachments) {
    text += "/Names <<\n";
    if (destinations) text += "/Dests " + reference(destinations);
    if (attachments) text += "/EmbeddedFiles " + reference(attachments);
    text += ">>\n";
  }
  if (named) text += "/Dests " + reference(named);
  if (!layers_.Empty()) text += "/OCProperties " + layers_.Text() + "\n";
  text += ">>";
  const std::uint32_t number = writer_.BeginNewObject();
  writer_.Sink().Append(text);
  writer_.EndObject();
  return number;
}

}  // namespace zel::pivra::processor
