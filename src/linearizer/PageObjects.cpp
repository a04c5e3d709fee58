// The objects of one page in the order a viewer needs them (ISO 32000-1, Annex F): the page object, its
// annotations and beads, then its resources interleaved with its content streams in the order the content
// uses them, its images, its embedded fonts, the rest of what it refers to, and apart from all that its
// thumbnail.
#include <pivra/PDFProcessor.h>

#include <set>

#include "linearizer/Linearizer.h"
#include "objects/Limits.h"
#include "objects/ZosStreamDecoder.h"

namespace zel::pivra::processor {

using content::ResourceKind;
using objects::ZosDict;
using objects::ZosObj;
using objects::ZosObjPtr;
using objects::ZosRef;
using objects::ZosStream;

namespace {

std::string_view CategoryKey(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kExtGState:
      return "ExtGState";
    case ResourceKind::kColorSpace:
      return "ColorSpace";
    case ResourceKind::kPattern:
      return "Pattern";
    case ResourceKind::kShading:
      return "Shading";
    case ResourceKind::kXObject:
      return "XObject";
    case ResourceKind::kFont:
      return "Font";
  }
  return {};
}

}  // namespace

void Linearizer::CollectPageObjects(std::size_t index) {
  const SourcePage& entry = source.Pages()[index];
  const ZosObjPtr page = source.Fetch(entry.number);
  if (!page->Is<ZosDict>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
  ObjectList& objects = scan_.objects;
  objects.assign(1, entry.number);
  scan_.images.clear();
  scan_.fontFiles.clear();
  scan_.thumbnail.clear();
  pageSeen_.Clear();
  pageSeen_.Insert(entry.number);
  // The information dictionary belongs to the document, whatever page refers to it.
  if (source.Info() != 0) pageSeen_.Insert(source.Info());

  const std::vector<ContentPiece> pieces = ScanContents(page);
  CollectFromKey(page, "Annots", objects, pageSeen_);
  CollectFromKey(page, "B", objects, pageSeen_);
  CollectPageResources(page, pieces);
  CollectFromKey(page, "Contents", objects, pageSeen_);
  objects.insert(objects.end(), scan_.images.begin(), scan_.images.end());
  objects.insert(objects.end(), scan_.fontFiles.begin(), scan_.fontFiles.end());
  CollectOtherPageEntries(page);
  CollectFromKey(page, "Thumb", scan_.thumbnail, pageSeen_);
  // The uses have placed the resources; only the positions they gave stay for the hint tables.
  pageObjects.StartGroup();
  for (const std::uint32_t number : objects) pageObjects.Add(number, positions_.Take(number));
  pageThumbnails.StartGroup();
  for (const std::uint32_t number : scan_.thumbnail) pageThumbnails.Add(number);
}

std::vector<Linearizer::ContentPiece> Linearizer::ScanContents(const ZosObjPtr& page) {
  scan_.uses.clear();
  scan_.contentLength = 0;
  const ZosObj* contents = page->As<ZosDict>()->Get("Contents");
  if (!contents) return {};
  ZosObjPtr held = ZosObjPtr(page, contents);
  if (const auto* reference = contents->As<ZosRef>()) held = source.Fetch(reference->Number());
  objects::ZosDoc& doc = source.Doc();
  std::vector<ContentPiece> pieces;
  std::string decoded;
  if (const auto* stream = held->As<ZosStream>()) {
    decoded = objects::DecodeStreamData(&doc, *stream);
    pieces.push_back({contents->As<ZosRef>() ? contents->As<ZosRef>()->Number() : 0, decoded.size()});
  } else {
    // The streams of an array are one content (ISO 32000-1, 7.8.2), so offsets run on across them.
    for (const std::uint32_t number : CollectArrayReferences(held.get(), Repeats::kKept)) {
      const ZosObjPtr piece = source.Fetch(number);
      const std::size_t before = decoded.size();
      // An array may name one stream over and over. The scan only orders the page's objects, so past the
      // bound of one stream the rest goes unscanned: what it names is placed with the unnamed resources.
      const auto* part = piece->As<ZosStream>();
      if (part && decoded.size() < objects::limits::kMaxDecodedBytes) decoded += objects::DecodeStreamData(&doc, *part);
      pieces.push_back({number, decoded.size() - before});
    }
  }
  scan_.contentLength = decoded.size();
  if (!decoded.empty()) content::ScanContentResources(decoded, scan_.uses);
  return pieces;
}

void Linearizer::CollectPageResources(const ZosObjPtr& page, const std::vector<ContentPiece>& pieces) {
  const ZosObj* value = page->As<ZosDict>()->Get("Resources");
  if (!value) return;
  ObjectList& objects = scan_.objects;
  ZosObjPtr resources(page, value);
  if (const auto* reference = value->As<ZosRef>()) {
    resources = source.Fetch(reference->Number());
    if (source.IsAbsent(reference->Number(), *resources)) return;
    if (pageSeen_.Insert(reference->Number())) objects.push_back(reference->Number());
  }
  const auto* dict = resources->As<ZosDict>();
  if (!dict) return;

  ResourceWalk walk(source, objects, scan_.images, scan_.fontFiles, pageSeen_, positions_);
  std::set<std::uint32_t> categories;
  std::size_t next = 0;
  std::uint64_t passed = 0;
  for (const content::ContentResourceUse& use : scan_.uses) {
    // A content stream that ends before the resource is first needed comes before it.
    for (; next < pieces.size() && passed + pieces[next].length < use.offset; ++next) {
      const std::uint32_t number = pieces[next].number;
      const ZosObjPtr piece = source.Fetch(number);
      passed += pieces[next].length;
      if (number == 0 || source.IsAbsent(number, *piece)) continue;
      if (pageSeen_.Insert(number)) objects.push_back(number);
      CollectReferenced(piece, *piece, objects, pageSeen_, PageTreeNodes::kPassOver);
    }
    const ZosObj* category = dict->Get(CategoryKey(use.kind));
    if (!category) continue;
    ZosObjPtr held(resources, category);
    if (const auto* reference = category->As<ZosRef>()) {
      held = source.Fetch(reference->Number());
      if (source.IsAbsent(reference->Number(), *held)) continue;
      if (pageSeen_.Insert(reference->Number())) {
        objects.push_back(reference->Number());
        categories.insert(reference->Number());
      }
    }
    const auto* named = held->As<ZosDict>();
    const ZosObj* resource = named ? named->Get(use.name) : nullptr;
    if (!resource) continue;
    walk.SetNumerator(static_cast<std::uint8_t>(use.offset * std::uint64_t{8} / scan_.contentLength));
    walk.Walk(held, *resource);
  }
  // Then what the resources hold but the content never names.
  walk.SetNumerator(8);
  for (const std::uint32_t number : categories) {
    const ZosObjPtr category = source.Fetch(number);
    walk.Walk(category, *category);
  }
  walk.Walk(resources, *resources);
}

void Linearizer::CollectOtherPageEntries(const ZosObjPtr& page) {
  // Group, Metadata, PieceInfo and the like: the object referred to is the page's own. What the page inherits
  // it holds itself as written, and its Parent leads only up the tree, whose nodes keep their own entries.
  for (const auto& [key, value] : page->As<ZosDict>()->Entries()) {
    if (key == "Annots" || key == "B" || key == "Contents" || key == "Resources" || key == "Thumb") continue;
    if (key != "Parent") CollectReferenced(page, *value, scan_.objects, pageSeen_, PageTreeNodes::kPassOver);
  }
}

}  // namespace zel::pivra::processor
