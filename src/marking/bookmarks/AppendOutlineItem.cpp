/*
 * Adds one bookmark to a PDF by an incremental update. The target page is resolved to a
 * destination first; then the outline is either started anew, when its root, First or Last is not
 * a reference to a dictionary, or walked along its Last links to find the new item's parent and
 * preceding sibling. The new item is written before the objects that point to it are revised,
 * because they need its number. Both paths end in a Commit, and a raised error leaves before it.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "marking/MarkingFrame.h"
#include "marking/ObjectText.h"
#include "marking/bookmarks/Bookmarks.h"
#include "objects/ZosModifier.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::marking {

namespace {

using objects::ZosDict;
using processor::CPDFProcException;
using processor::IncrementalUpdate;
using processor::prcResult;
using processor::prcZoomType;

// A reference under the generation the object has in the input (0 for a new one).
std::unique_ptr<objects::ZosRef> RefTo(const objects::ZosDoc& doc, std::uint32_t number) {
  return std::make_unique<objects::ZosRef>(number, doc.GetGeneration(number));
}
std::string ReferenceTo(const objects::ZosDoc& doc, std::uint32_t number) {
  return Reference(number, doc.GetGeneration(number));
}

// The destination (ISO 32000-1, 12.3.2.2) on the page, its numbers those of the page box cut to integers.
std::string DestinationLine(IncrementalUpdate& update, const processor::PageEntry& page, prcZoomType zoom) {
  const auto box = processor::GetPageBox(update.Doc(), page.dict);
  // A box too large for a reader's integers (ISO 32000-1, Annex C) is cut to their range.
  const auto whole = [](float value) {
    // NaN and infinity have no integer to be cut to. Otherwise 841.89 gives 841 and 1e12 gives
    // 2147483647; the clamp works on doubles because a float cannot hold that limit exactly.
    if (!std::isfinite(value)) return std::string("0");
    return std::to_string(
        static_cast<long long>(std::clamp(std::trunc(static_cast<double>(value)), -2147483648.0, 2147483647.0)));
  };
  std::string line = "/Dest [ " + ReferenceTo(update.Doc(), page.number) + " ";
  switch (zoom) {
    case prcZoomType::kFitRectangle:
      return line + "/FitR " + whole(box.left) + " " + whole(box.bottom) + " " + whole(box.right) + " " +
             whole(box.top) + " ]\n";
    case prcZoomType::kFitPage:
      return line + "/Fit ]\n";
    case prcZoomType::kFitVertically:
      return line + "/FitV " + whole(box.left) + " ]\n";
    case prcZoomType::kFitHorizontally:
      return line + "/FitH " + whole(box.top) + " ]\n";
    default:
      // A zoom of 0 keeps the viewer's current magnification.
      return line + "/XYZ " + whole(box.left) + " " + whole(box.top) + " 0 ]\n";
  }
}

// An item of the tree: a dictionary held by reference, as outline items are (ISO 32000-1, Table 153).
struct Item {
  std::uint32_t number = 0;
  objects::ZosObjPtr dict;
};

std::optional<Item> ReferencedItem(objects::ZosDoc& doc, const objects::ZosObj* value) {
  const auto* reference = value ? value->As<objects::ZosRef>() : nullptr;
  // A dictionary written directly in its parent has no number to refer to or revise, so it does
  // not count as an item.
  if (!reference) return std::nullopt;
  auto object = doc.GetObject(reference->Number());
  if (!object->Is<ZosDict>()) return std::nullopt;
  return Item{reference->Number(), std::move(object)};
}

// Follows Last from the root `depth + 1` times. A chain that comes back to an item it passed has no item
// at that depth.
std::optional<Item> LastItemAt(objects::ZosDoc& doc, const Item& root, std::int32_t depth) {
  if (depth < 0) return std::nullopt;
  Item item = root;
  // The root is in the set too, so a Last that leads back to it also ends the walk.
  std::unordered_set<std::uint32_t> passed = {root.number};
  for (std::int32_t step = 0; step <= depth; ++step) {
    auto next = ReferencedItem(doc, item.dict->As<ZosDict>()->Get("Last"));
    if (!next || !passed.insert(next->number).second) return std::nullopt;
    item = std::move(*next);
  }
  return item;
}

// The size grows by one and the sign comes from the state alone: 3 becomes 4 when open and -4 when
// closed, -2 becomes 3 or -3. A missing or non-integer Count is taken as 0.
void CountOneMore(ZosDict& parent, ItemState state) {
  std::int64_t count = 0;
  if (const auto* integer = parent.Get("Count") ? parent.Get("Count")->As<objects::ZosInteger>() : nullptr) {
    count = integer->Value();
  }
  const std::int64_t magnitude = (count < 0 ? -count : count) + 1;
  parent.Set("Count", std::make_unique<objects::ZosInteger>(state == ItemState::kOpen ? magnitude : -magnitude));
}

std::string ItemText(const objects::ZosDoc& doc, const OutlineItem& item, const std::optional<Item>& previous,
                     std::uint32_t parent, const std::string& destination) {
  return "<<\n/Title " + Utf16TextString(item.title) + "\n" +
         (previous ? "/Prev " + ReferenceTo(doc, previous->number) + "\n" : "") + "/Parent " +
         ReferenceTo(doc, parent) + "\n" + destination + ">>";
}

// A new root with the one item; the catalog shows the outline when the document opens.
void StartOutline(IncrementalUpdate& update, const OutlineItem& item, const std::string& destination,
                  std::optional<std::uint32_t> keptRoot) {
  processor::CObjectsWriter& writer = update.Writer();
  // The item names its parent and the root names its first item, so a new root's number is
  // reserved before either is written.
  const std::uint32_t root = keptRoot ? *keptRoot : writer.ReserveObject();
  const std::uint32_t first = WriteNewObject(writer, ItemText(update.Doc(), item, std::nullopt, root, destination));
  ZosDict fresh;
  // A root kept for its number loses its other entries, which made no usable tree.
  ZosDict& dict = keptRoot ? update.Revise(root) : fresh;
  while (dict.GetCount() > 0) dict.Remove(dict.Entries().front().first);
  dict.Set("Count", std::make_unique<objects::ZosInteger>(item.state == ItemState::kOpen ? 1 : -1));
  dict.Set("First", RefTo(update.Doc(), first));
  dict.Set("Last", RefTo(update.Doc(), first));
  // A kept root is a revision held by the update, whereas a new one has to be written here under
  // its reserved number.
  if (!keptRoot) {
    writer.WriteObject(root);
    objects::ZosModifier plain;
    dict.Write(writer.Sink(), plain);
    writer.EndObject();
  }
  ZosDict& catalog = update.ReviseCatalog();
  catalog.Set("Outlines", RefTo(update.Doc(), root));
  catalog.Set("PageMode", std::make_unique<objects::ZosName>("UseOutlines"));
}

}  // namespace

void AppendOutlineItem(const std::string& input, const std::string& output, const OutlineItem& item) {
  RunMarkingBody([&] {
    IncrementalUpdate update(input, output);
    if (item.page >= update.PageCount()) throw CPDFProcException(prcResult::kInvalidParameter);
    const processor::PageEntry page = update.Page(item.page);
    // The destination refers to the page by number, so a page without one cannot be a target.
    if (page.number == 0 || !page.dict->Is<ZosDict>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
    const std::string destination = DestinationLine(update, page, item.zoom);
    objects::ZosDoc& doc = update.Doc();
    const auto root = ReferencedItem(doc, doc.GetRoot()->As<ZosDict>()->Get("Outlines"));
    const auto* rootDict = root ? root->dict->As<ZosDict>() : nullptr;
    if (!root || !ReferencedItem(doc, rootDict->Get("First")) || !ReferencedItem(doc, rootDict->Get("Last"))) {
      StartOutline(update, item, destination, root ? std::optional(root->number) : std::nullopt);
      update.Commit();
      return;
    }
    // For depth 1, previous is the last child of the last top-level item and parent is that
    // top-level item.
    const auto previous = LastItemAt(doc, *root, item.depth);
    auto parent = LastItemAt(doc, *root, item.depth - 1);
    // At depth 0 the walk for the parent gets -1 and finds nothing, so the root stands in. At
    // greater depths a missing parent means a missing previous too, and the request fails.
    if (!parent && previous) parent = root;
    if (!parent) throw CPDFProcException(prcResult::kInvalidParameter);
    const std::uint32_t added =
        WriteNewObject(update.Writer(), ItemText(doc, item, previous, parent->number, destination));
    if (previous) update.Revise(previous->number).Set("Next", RefTo(doc, added));
    ZosDict& parentRevision = update.Revise(parent->number);
    CountOneMore(parentRevision, item.state);
    // First is set only for a parent that lacks it; otherwise the new item just becomes Last.
    if (!parentRevision.Has("First")) parentRevision.Set("First", RefTo(doc, added));
    parentRevision.Set("Last", RefTo(doc, added));
    update.Commit();
  });
}

}  // namespace zel::pivra::marking
