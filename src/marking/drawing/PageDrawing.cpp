/*
 * Changes a page by editing the dictionary that the update keeps as its revision: resources get a
 * name there, and Contents becomes a new array around the streams the page had. Nothing here
 * writes the revision, so the caller does that once its resources and content are both added.
 */
#include "marking/drawing/PageDrawing.h"

#include "marking/ObjectText.h"

namespace zel::pivra::marking {

namespace {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosRef;

std::unique_ptr<ZosRef> RefTo(std::uint32_t number) { return std::make_unique<ZosRef>(number, std::uint16_t{0}); }

bool RefersTo(const objects::ZosObj& value, std::uint32_t object) {
  const auto* reference = value.As<ZosRef>();
  return reference && reference->Number() == object;
}

}  // namespace

ZosDict& PageDrawing::PageResources(const processor::PageEntry& page) {
  ZosDict& revision = update_.Revise(page.number);
  // An entry on the page hides the inherited one altogether, so starting from an empty dictionary
  // would lose the fonts and images that the old content names.
  if (!revision.Has("Resources")) {
    // ISO 32000-1, 7.7.3.4: resources inherited from an ancestor; the page gets a copy of its own.
    const auto inherited = processor::FindInheritedAttribute(update_.Doc(), page.dict, "Resources");
    if (inherited && inherited->Is<ZosDict>()) revision.Set("Resources", inherited->Clone());
  }
  return *update_.ReviseEntry(revision, "Resources");
}

const ZosDict* PageDrawing::Resources(const processor::PageEntry& page, std::string_view kind) {
  return update_.ReviseEntry(PageResources(page), kind, processor::Missing::kLeave);
}

std::string PageDrawing::AddResource(const processor::PageEntry& page, std::string_view kind, std::string_view base,
                                     std::uint32_t object) {
  ZosDict& entries = *update_.ReviseEntry(PageResources(page), kind);
  // Searching by object before choosing a name keeps a repeated call for the same object from
  // adding a second entry.
  for (const auto& [name, value] : entries.Entries()) {
    if (RefersTo(*value, object)) return name;
  }
  // With base F1 on a page that has F1 and AF1, the loop ends at AAF1.
  std::string name(base);
  while (entries.Has(name)) name.insert(0, "A");
  entries.Set(name, RefTo(object));
  return name;
}

std::uint32_t PageDrawing::Stream(const std::string& content) {
  // The stored numbers belong to the file being written, so a PageDrawing serves one update only.
  auto [found, added] = streams_.try_emplace(content, 0);
  if (added) found->second = WriteNewFlateStream(update_.Writer(), content);
  return found->second;
}

void PageDrawing::AddContent(const processor::PageEntry& page, Layer layer, std::string_view content) {
  ZosDict& revision = update_.Revise(page.number);
  // The page's streams, whether Contents names one, an array of them, or holds the array directly. A new
  // array is the page's own, so pages that share streams or arrays each get their own drawing.
  auto streams = std::make_unique<ZosArray>();
  // Keeps the fetched object alive while old points into it.
  objects::ZosObjPtr holder;
  const objects::ZosObj* old = revision.Get("Contents");
  if (const auto* reference = old ? old->As<ZosRef>() : nullptr) {
    holder = update_.Doc().GetObject(reference->Number());
    if (holder->Is<objects::ZosStream>()) {
      // Here old still points to the reference, which is no array, so the copying step below adds
      // nothing more.
      streams->Append(reference->Clone());
    } else {
      old = holder.get();
    }
  }
  if (const auto* array = old ? old->As<ZosArray>() : nullptr) {
    for (const auto& item : array->Items()) streams->Append(item->Clone());
  }
  const std::string drawing = "q\n" + std::string(content) + "\nQ\n";
  if (layer == Layer::kUnder) {
    // Drawn first and closed by its own restore, the new content leaves the page's streams their
    // initial graphics state, so they need no bracket.
    streams->Insert(0, RefTo(Stream(drawing)));
  } else if (streams->GetCount() == 0) {
    streams->Append(RefTo(Stream(drawing)));
  } else {
    // A page with the single stream 5 gets three: a save, stream 5, and a restore followed by the
    // drawing. The line break before Q keeps it apart from the last token of the old content.
    streams->Insert(0, RefTo(Stream("q\n")));
    streams->Append(RefTo(Stream("\nQ\n" + drawing)));
  }
  // This replaces the value that old may point into, so it has to follow the copying.
  revision.Set("Contents", std::move(streams));
}

}  // namespace zel::pivra::marking
