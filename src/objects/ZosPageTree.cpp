#include "objects/ZosPageTree.h"

#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "objects/Limits.h"

namespace zel::pivra::objects {

namespace {

[[noreturn]] void Invalid() { throw ZosDoc::InvalidPDFFile(); }

// A value that is present and not a T; a null one is absent (ISO 32000-1, 7.3.9).
template <class T>
bool IsOfTheWrongKind(const ZosObjPtr& value) {
  return value && !value->Is<T>() && !value->Is<ZosNull>();
}

// A Kids array still to be walked: the node, its number (0 for a node written directly into its parent's Kids)
// and the array, from the element to take next, with the pages found under the node so far.
struct PendingKids {
  ZosObjPtr node;
  ZosObjPtr kids;
  std::uint32_t number = 0;
  std::size_t next = 0;
  std::size_t pages = 0;
};

// Whether the walk's nodes and pages stay parsed in the document for what reads them next, or are read for the
// walk alone, which then holds one page at a time.
enum class Reading { kKeep, kOnce };

// The kid that the item of a Kids array names.
ZosObjPtr ReadKid(ZosDoc& doc, const ZosObjPtr& kids, const ZosObj* item, Reading reading) {
  if (reading == Reading::kOnce && item->Is<ZosRef>()) {
    ZosObjPtr kid = doc.ReadObject(item->As<ZosRef>()->Number());
    if (!kid->Is<ZosRef>()) return kid;
  }
  return doc.Resolve(kids, item);
}

void WalkPages(ZosDoc& doc, const std::function<void(ZosPageEntry&&)>& visit,
               const std::function<void(const ZosPageNodeEntry&)>& leave, Reading reading,
               ZosKidsOfTheWrongKind wrongKind) {
  const bool refused = wrongKind == ZosKidsOfTheWrongKind::kRefused;
  const ZosObjPtr root = doc.GetRoot();
  if (!root->Is<ZosDict>()) Invalid();
  const ZosObjPtr pages = doc.Get(root, "Pages");
  if (!pages || !pages->Is<ZosDict>()) Invalid();
  const ZosObjPtr kids = doc.Get(pages, "Kids");
  if (!kids || !kids->Is<ZosArray>()) Invalid();

  const auto* rootRef = root->As<ZosDict>()->Get("Pages");
  const std::uint32_t rootNumber = rootRef->Is<ZosRef>() ? rootRef->As<ZosRef>()->Number() : 0;
  // A bit for each number of the table; a number beyond it (a reference to a missing object) rarely comes.
  std::vector<bool> seen(doc.GetSize());
  std::unordered_set<std::uint32_t> seenBeyond;
  const auto firstTime = [&](std::uint32_t number) {
    if (number >= seen.size()) return seenBeyond.insert(number).second;
    if (seen[number]) return false;
    seen[number] = true;
    return true;
  };
  firstTime(rootNumber);
  std::vector<PendingKids> stack{{pages, kids, rootNumber, 0, 0}};
  std::size_t visited = 0;
  while (!stack.empty()) {
    PendingKids& top = stack.back();
    const auto* array = top.kids->As<ZosArray>();
    if (top.next >= array->GetCount()) {
      if (leave) leave({std::move(top.node), top.number, top.pages});
      const std::size_t found = top.pages;
      stack.pop_back();
      if (!stack.empty()) stack.back().pages += found;
      continue;
    }
    const auto* item = array->Get(top.next++);
    const std::uint32_t parent = top.number;
    const std::uint32_t number = item->Is<ZosRef>() ? item->As<ZosRef>()->Number() : 0;
    if (number != 0 && !firstTime(number)) continue;  // a node met before: shared or a loop
    if (++visited > limits::kMaxTreeNodes) throw ZosLimitExceeded("Page tree too large");
    const ZosObjPtr node = ReadKid(doc, top.kids, item, reading);
    if (refused && (!node->Is<ZosDict>() || IsOfTheWrongKind<ZosName>(doc.Get(node, "Type")))) throw std::bad_cast();
    if (!node->Is<ZosDict>()) continue;
    switch (ClassifyPageNode(doc, node)) {
      case ZosPageNodeKind::kPages: {
        const ZosObjPtr nodeKids = doc.Get(node, "Kids");
        if (refused && IsOfTheWrongKind<ZosArray>(nodeKids)) throw std::bad_cast();
        if (!nodeKids || !nodeKids->Is<ZosArray>()) break;
        if (stack.size() >= static_cast<std::size_t>(limits::kMaxTreeDepth)) {
          throw ZosLimitExceeded("Page tree too deep");
        }
        stack.push_back({node, nodeKids, number, 0, 0});
        break;
      }
      case ZosPageNodeKind::kPage:
        ++top.pages;
        visit({node, number, parent});
        break;
      case ZosPageNodeKind::kOther:
        break;
    }
  }
}

}  // namespace

ZosPageNodeKind ClassifyPageNode(ZosDoc& doc, const ZosObjPtr& node) {
  const ZosObjPtr type = doc.Get(node, "Type");
  if (const auto* name = type ? type->As<ZosName>() : nullptr) {
    if (name->Value() == "Pages") return ZosPageNodeKind::kPages;
    if (name->Value() == "Page") return ZosPageNodeKind::kPage;
    return ZosPageNodeKind::kOther;
  }
  return doc.Get(node, "Kids") ? ZosPageNodeKind::kPages : ZosPageNodeKind::kPage;
}

void ForEachPage(ZosDoc& doc, const std::function<void(ZosPageEntry&&)>& visit) { ForEachPage(doc, visit, {}); }

void ForEachPage(ZosDoc& doc, const std::function<void(ZosPageEntry&&)>& visit,
                 const std::function<void(const ZosPageNodeEntry&)>& leave, ZosKidsOfTheWrongKind wrongKind) {
  WalkPages(doc, visit, leave, Reading::kKeep, wrongKind);
}

bool CountsItsPages(ZosDoc& doc, const ZosPageNodeEntry& node) {
  const ZosObjPtr count = doc.Get(node.dict, "Count");
  const auto* integer = count ? count->As<ZosInteger>() : nullptr;
  return integer && integer->Value() >= 0 && static_cast<std::uint64_t>(integer->Value()) == node.pages;
}

std::function<void(const ZosPageNodeEntry&)> CollectMiscountedNodes(ZosDoc& doc, ZosMiscountedNodes& miscounted) {
  return [&doc, &miscounted](const ZosPageNodeEntry& node) {
    if (node.number != 0 && !CountsItsPages(doc, node)) {
      miscounted.emplace_back(node.number, static_cast<std::int64_t>(node.pages));
    }
  };
}

std::vector<ZosPageEntry> CollectPages(ZosDoc& doc) {
  std::vector<ZosPageEntry> list;
  ForEachPage(doc, [&](ZosPageEntry&& page) { list.push_back(std::move(page)); });
  return list;
}

std::size_t CountPages(ZosDoc& doc) {
  std::size_t count = 0;
  const auto countPage = [&](ZosPageEntry&&) { ++count; };
  WalkPages(doc, countPage, {}, Reading::kOnce, ZosKidsOfTheWrongKind::kSkipped);
  return count;
}

}  // namespace zel::pivra::objects
