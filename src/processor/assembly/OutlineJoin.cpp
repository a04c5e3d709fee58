#include "processor/assembly/OutlineJoin.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <unordered_set>

#include "objects/Limits.h"
#include "objects/ZosSink.h"
#include "processor/assembly/MergeText.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosObjPtr;
using objects::ZosRef;

namespace {

// The outline dictionary; null when there is none. Raises -4 for one that is no dictionary.
ZosObjPtr OutlineRoot(objects::ZosDoc& doc, const ZosObjPtr& catalog) {
  ZosObjPtr root = doc.Get(catalog, "Outlines");
  if (!root || root->Is<objects::ZosNull>()) return nullptr;
  if (!root->Is<ZosDict>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
  return root;
}

}  // namespace

bool HasOutlineItems(objects::ZosDoc& doc, const ZosObjPtr& catalog) {
  // The walk of ReadOutlineTop keeps its first step whenever First is a reference to a dictionary: a
  // merge of outlines of 128,000 items need not read them all to learn that there is one.
  const ZosObjPtr root = OutlineRoot(doc, catalog);
  const objects::ZosObj* first = root ? root->As<ZosDict>()->Get("First") : nullptr;
  return first && first->Is<ZosRef>() && doc.GetObject(first->As<ZosRef>()->Number())->Is<ZosDict>();
}

OutlineTop ReadOutlineTop(objects::ZosDoc& doc, const ZosObjPtr& catalog) {
  OutlineTop top;
  const ZosObjPtr root = OutlineRoot(doc, catalog);
  if (!root) return top;
  std::unordered_set<std::uint32_t> seen;
  const objects::ZosObj* next = root->As<ZosDict>()->Get("First");
  ZosObjPtr holder = root;
  while (next && next->Is<ZosRef>() && top.items.size() < objects::limits::kMaxTreeNodes) {
    const std::uint32_t number = next->As<ZosRef>()->Number();
    if (!seen.insert(number).second) break;
    ZosObjPtr item = doc.GetObject(number);
    if (!item->Is<ZosDict>()) break;
    top.items.push_back(number);
    next = item->As<ZosDict>()->Get("Next");
    holder = std::move(item);  // keeps `next` alive
  }
  // Top-level items are always shown; the dictionary's Count adds the open items below them (12.3.3).
  std::int64_t count = 0;
  if (const auto* value = root->As<ZosDict>()->Get("Count"); value && value->Is<objects::ZosInteger>()) {
    count = std::clamp<std::int64_t>(value->As<objects::ZosInteger>()->Value(), 0, objects::limits::kMaxObjectNumber);
  }
  top.shown = std::max<std::int64_t>(count, static_cast<std::int64_t>(top.items.size()));
  return top;
}

std::optional<objects::ZosObjectId> OutlineJoin::Add(const OutlineTop& top, const MergeRenumbering& renumbering,
                                                     MergePlan& plan) {
  if (top.items.empty()) return std::nullopt;
  for (const std::uint32_t item : top.items) plan.Change(item, "Parent", ReferenceText(root_));
  const std::uint32_t first = top.items.front();
  const std::uint32_t last = top.items.back();
  plan.Change(first, "Prev", last_ ? std::optional(ReferenceText(*last_)) : std::nullopt);
  plan.Change(last, "Next", std::nullopt);
  plan.held = last;
  const objects::ZosObjectId firstId = renumbering.NewId(first);
  if (!first_) first_ = firstId;
  last_ = renumbering.NewId(last);
  shown_ += top.shown;
  return firstId;
}

void OutlineJoin::WriteRoot(CObjectsWriter& writer) const {
  objects::ZosSink& sink = writer.Sink();
  writer.WriteObject(root_.number);
  sink.Append("<<\n/Count " + std::to_string(shown_) + "\n/First " + ReferenceText(*first_) + "\n/Last " +
              ReferenceText(*last_) + "\n>>");
  writer.EndObject();
}

}  // namespace zel::pivra::processor
