/*
 * Gathers the catalog, pages and page-tree nodes of a document once, then hands out its objects in
 * the form the linearised file writes. The constructor must settle the catalog and the page list
 * before CollectTreeNodes, which starts from the one and climbs from the other. Fetch takes an
 * object from Stored, passes absent ones through and answers with a changed copy for pages, tree
 * nodes, nodes with a false Count and streams with a false Length, so the document's own objects
 * stay as they were.
 */
#include "linearizer/SourceDocument.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>

#include "objects/Limits.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosName;
using objects::ZosObj;
using objects::ZosObjPtr;
using objects::ZosRef;
using objects::ZosStream;

namespace {

[[noreturn]] void InvalidFormat() { throw CPDFProcException(prcResult::kInvalidFileFormat); }

// The stand-ins for the catalog, the information and the encryption dictionary held directly by the trailer.
constexpr std::uint32_t kStandIns = 3;

// Gives 0 both for null and for a direct value, so callers read 0 as "no reference".
std::uint32_t ReferencedNumber(const ZosObj* value) {
  const auto* reference = value ? value->As<ZosRef>() : nullptr;
  return reference ? reference->Number() : 0;
}

}  // namespace

// The result points into `object` or into what `held` keeps, so both must outlive its use.
const std::string* EntryName(const ZosObj& object, std::string_view key, objects::ZosDoc& doc, ZosObjPtr& held) {
  const ZosObj* dict = &object;
  if (const auto* stream = object.As<ZosStream>()) dict = &stream->Dict();
  if (!dict->Is<ZosDict>()) return nullptr;
  const ZosObj* value = dict->As<ZosDict>()->Get(key);
  if (const std::uint32_t number = ReferencedNumber(value)) {
    held = doc.GetObject(number);
    value = held.get();
  }
  const auto* name = value ? value->As<ZosName>() : nullptr;
  return name ? &name->Value() : nullptr;
}

bool HasType(const ZosObj& object, std::string_view type, objects::ZosDoc& doc) {
  ZosObjPtr held;
  const std::string* name = EntryName(object, "Type", doc, held);
  return name && *name == type;
}

// Members are initialised in the order of their declaration, and the two number sets take their
// size from tableSize_, so it must stay declared ahead of them. With a file table of 10 the size
// becomes 13, and 10, 11 and 12 stand for a direct catalog, information and encryption dictionary.
SourceDocument::SourceDocument(objects::ZosDoc& doc)
    : doc_(doc),
      structure_(doc),
      tableSize_(std::max(doc.GetSize(), 1u) + kStandIns),
      direct_(kStandIns, nullptr),
      pages_(tableSize_),
      treeNodes_(tableSize_) {
  const TrailerDictionary root = FindTrailerDictionary(doc, "Root");
  if (!root) InvalidFormat();
  catalog_ = Place(root, 0);
  info_ = Place(FindTrailerDictionary(doc, "Info"), 1);
  // encrypt_ stays 0 without a decryptor, even if the trailer has an Encrypt entry.
  if (doc.GetDecryptor()) {
    encrypt_ = Place(FindTrailerDictionary(doc, "Encrypt"), 2);
    if (encrypt_ == 0) InvalidFormat();
  }
  objects::ForEachPage(
      doc,
      [&](objects::ZosPageEntry&& page) {
        // ISO 32000-1, 7.7.3.2: Kids holds references; a page written into the array has no number to be named
        // by.
        if (page.number == 0) InvalidFormat();
        pageList_.push_back({page.number, page.parent});
        pages_.Insert(page.number);
        if (!page.dict->As<ZosDict>()->Has("Parent")) withoutParent_.push_back({page.number, page.parent});
      },
      // A node written into its parent's Kids is written with its parent, as it stands.
      objects::CollectMiscountedNodes(doc, miscounted_));
  if (pageList_.empty()) InvalidFormat();
  pageList_.shrink_to_fit();
  // TreeParent and TrueCount use binary search, so both lists must be sorted before the first
  // Fetch. pageList_ keeps the order of the walk.
  std::ranges::sort(withoutParent_, {}, &SourcePage::number);
  std::ranges::sort(miscounted_);
  CollectTreeNodes();
}

std::uint32_t SourceDocument::TreeParent(std::uint32_t page) const {
  const auto found = std::ranges::lower_bound(withoutParent_, page, {}, &SourcePage::number);
  return found != withoutParent_.end() && found->number == page ? found->parent : 0;
}

// A referenced dictionary keeps its number, a direct one is remembered in direct_ under a number
// past the file's table, and a missing entry gives 0. `standIn` must be below kStandIns.
std::uint32_t SourceDocument::Place(const TrailerDictionary& entry, std::uint32_t standIn) {
  if (entry.number != 0) return entry.number;
  if (!entry.direct) return 0;
  direct_[standIn] = entry.direct;
  return tableSize_ - kStandIns + standIn;
}

void SourceDocument::CollectTreeNodes() {
  const ZosObjPtr catalog = Stored(catalog_, Use::kAgain);
  treeNodes_.Insert(ReferencedNumber(catalog->As<ZosDict>()->Get("Pages")));
  // Every node above a page, each walked up once: producers leave out Type on nodes now and then.
  for (const SourcePage& page : pageList_) {
    // Insert also ends the climb: it refuses a node already in the set, so ancestors shared by
    // many pages are read once and a loop of Parent references comes to an end.
    for (std::uint32_t node = page.parent; node != 0 && treeNodes_.Insert(node);) {
      const ZosObjPtr object = doc_.GetObject(node);
      const auto* dict = object->As<ZosDict>();
      node = dict ? ReferencedNumber(dict->Get("Parent")) : 0;
    }
  }
}

namespace {

// A node of the page tree without the attributes its pages inherit: every page holds them itself.
std::unique_ptr<ZosObj> WithoutInheritableAttributes(const ZosDict& node) {
  auto written = std::make_unique<ZosDict>();
  for (const auto& [key, value] : node.Entries()) {
    if (key == "Resources" || key == "MediaBox" || key == "CropBox" || key == "Rotate") continue;
    written->AppendUnchecked(key, value->Clone());
  }
  return written;
}

}  // namespace

std::optional<std::int64_t> SourceDocument::TrueCount(std::uint32_t node) const {
  const auto found = std::ranges::lower_bound(miscounted_, node, {}, &std::pair<std::uint32_t, std::int64_t>::first);
  if (found == miscounted_.end() || found->first != node) return std::nullopt;
  return found->second;
}

ZosObjPtr SourceDocument::Fetch(std::uint32_t number, Use use) const {
  ZosObjPtr stored = Stored(number, use);
  if (IsAbsent(number, *stored)) return stored;
  std::unique_ptr<ZosObj> written;
  if (const auto* dict = stored->As<ZosDict>()) {
    // A dictionary of Type Page that the walk did not list is completed too, because the nodes it
    // may inherit from are written without these attributes.
    if (IsPage(number) || HasType(*stored, "Page", doc_)) {
      written = WithInheritedAttributes(number, stored);
    } else if (IsTreeNode(number)) {
      written = WithoutInheritableAttributes(*dict);
    }
    // The count goes into the copy made above, or into a fresh clone if there is none, never into
    // the stored node.
    if (const auto count = IsPage(number) ? std::nullopt : TrueCount(number)) {
      if (!written) written = dict->CloneDict();
      written->As<ZosDict>()->Set("Count", std::make_unique<objects::ZosInteger>(*count));
    }
  } else if (const auto* stream = stored->As<ZosStream>()) {
    written = WithTrueLength(doc_, *stream);
  }
  return written ? ZosObjPtr(std::move(written)) : stored;
}

ZosObjPtr SourceDocument::FetchEntry(const ZosObjPtr& dict, std::string_view key) const {
  const auto* entries = dict ? dict->As<ZosDict>() : nullptr;
  const ZosObj* value = entries ? entries->Get(key) : nullptr;
  if (!value) return nullptr;
  if (const auto* reference = value->As<ZosRef>()) return Fetch(reference->Number());
  // The handle points at the value but shares ownership of the dictionary around it, so the value
  // stays valid after the caller lets go of `dict`.
  return ZosObjPtr(dict, value);
}

std::unique_ptr<ZosObj> SourceDocument::WithInheritedAttributes(std::uint32_t number, const ZosObjPtr& object) const {
  const auto& page = *object->As<ZosDict>();
  // A page without Parent inherits from the node whose Kids hold it, as readers take it.
  ZosObjPtr node = doc_.Get(object, "Parent");
  if (!page.Has("Parent") && TreeParent(number) != 0) node = doc_.GetObject(TreeParent(number));
  auto written = std::make_unique<ZosDict>();
  for (const std::string_view key : {"Rotate", "CropBox", "MediaBox", "Resources"}) {
    // A key the page has, whatever its value, stops inheritance for that key.
    if (page.Has(key)) continue;
    // The value as the nearest node above that has the key holds it: a reference stays one, so that what it
    // names is written once however many pages inherit it.
    const ZosObj* inherited = nullptr;
    ZosObjPtr holder = node;
    // The depth limit ends the search when Parent references form a loop. `holder` must stay on
    // the node where the value was found, since `inherited` points into it until it is cloned.
    for (int depth = 0; holder && holder->Is<ZosDict>() && depth <= objects::limits::kMaxTreeDepth; ++depth) {
      inherited = holder->As<ZosDict>()->Get(key);
      if (inherited) break;
      holder = doc_.Get(holder, "Parent");
    }
    const ZosObjPtr resolved = inherited ? doc_.Resolve(holder, inherited) : nullptr;
    // A value that resolves to null or to a stream counts as none, and the search does not go on
    // above it. Rotate then becomes 0 and Resources an empty dictionary, while a missing CropBox
    // or MediaBox is left out.
    if (resolved && !resolved->Is<objects::ZosNull>() && !resolved->Is<ZosStream>()) {
      written->AppendUnchecked(std::string(key), inherited->Clone());
    } else if (key == "Rotate") {
      written->AppendUnchecked("Rotate", std::make_unique<objects::ZosInteger>(0));
    } else if (key == "Resources") {
      written->AppendUnchecked("Resources", std::make_unique<ZosDict>());
    }
  }
  // The loop above added just the keys the page lacks, so appending its own entries unchecked
  // cannot repeat one of them.
  for (const auto& [key, value] : page.Entries()) written->AppendUnchecked(key, value->Clone());
  return written;
}

ZosObjPtr SourceDocument::Stored(std::uint32_t number, Use use) const {
  const std::uint32_t base = tableSize_ - kStandIns;
  // With a table size of 13, number 11 looks at direct_[1]. An empty slot falls through to the
  // document's own lookup.
  if (number >= base && number < tableSize_ && direct_[number - base]) {
    // The trailer owns the dictionary and lives as long as the document: the handle shares nothing.
    return ZosObjPtr(ZosObjPtr(), direct_[number - base]);
  }
  return use == Use::kOnce ? doc_.ReadObject(number) : doc_.GetObject(number);
}

bool SourceDocument::IsAbsent(std::uint32_t number, const ZosObj& object) const {
  return object.Is<objects::ZosNull>() || structure_.Holds(number, object);
}

bool SourceDocument::IsPageTreeNode(std::uint32_t number, const ZosObj& object) const {
  // The place in the tree decides first, so a listed node counts even if its Type is missing or
  // wrong; Type then adds dictionaries that the tree does not reach.
  if (IsInPageTree(number)) return true;
  if (!object.Is<ZosDict>()) return false;
  ZosObjPtr held;
  const std::string* type = EntryName(object, "Type", doc_, held);
  return type && (*type == "Page" || *type == "Pages" || *type == "Catalog");
}

}  // namespace zel::pivra::processor
