#include "objects/ZosDocIndex.h"

#include <typeinfo>
#include <unordered_set>
#include <utility>

#include "objects/Limits.h"
#include "objects/ZosPageTree.h"

namespace zel::pivra::objects {

std::shared_ptr<ZosDocIndex> ZosDocIndex::Open(const std::string& path, const std::string& password, Reading reading) {
  std::shared_ptr<ZosDocIndex> index(new ZosDocIndex(std::make_unique<ZosDoc>(path, password)));
  index->catalog_ = index->doc_->GetRoot();
  // A catalog, Pages or Kids of the wrong kind fails the index's readers with a general fault; a missing Pages or
  // Kids leaves the file without pages, which makes it unreadable.
  if (!index->catalog_->Is<ZosDict>()) throw std::bad_cast();
  const ZosObjPtr pages = index->doc_->Get(index->catalog_, "Pages");
  if (pages && !pages->Is<ZosDict>() && !pages->Is<ZosNull>()) throw std::bad_cast();
  const ZosObjPtr kids = pages ? index->doc_->Get(pages, "Kids") : nullptr;
  if (kids && !kids->Is<ZosArray>() && !kids->Is<ZosNull>()) throw std::bad_cast();
  index->info_ = index->doc_->GetInfo();
  if (reading == Reading::kCatalogOnly) return index;
  index->ReadPages();
  index->ReadDestinations();
  return index;
}

void ZosDocIndex::ForEachPage(const std::function<void(ZosPageEntry&&)>& visit) {
  objects::ForEachPage(*doc_, visit, {}, ZosKidsOfTheWrongKind::kRefused);
}

void ZosDocIndex::ReadPages() {
  ForEachPage([&](ZosPageEntry&& entry) { pages_.push_back({std::move(entry.dict), entry.number}); });
}

void ZosDocIndex::ReadDestinations() {
  const ZosObjPtr names = doc_->Get(catalog_, "Names");
  const ZosObjPtr dests = names ? doc_->Get(names, "Dests") : nullptr;
  if (!dests) return;
  ForEachTreeLeaf(*doc_, dests, "Names", [&](const ZosObjPtr& key, const ZosObjPtr& value) {
    destinations_.push_back({key, value});
  });
}

void ForEachTreeLeaf(ZosDoc& doc, const ZosObjPtr& root, std::string_view leafKey,
                     const std::function<void(const ZosObjPtr& key, const ZosObjPtr& value)>& visit) {
  if (!root || !root->Is<ZosDict>()) return;
  // Kids arrays still to be walked, each from the element to take next, so that leaves come in order.
  struct Pending {
    ZosObjPtr kids;
    std::size_t next = 0;
  };
  // Nodes are known by their object numbers; a node written directly cannot be met twice.
  std::unordered_set<std::uint32_t> seen;
  std::vector<Pending> stack;
  std::size_t visited = 0;
  ZosObjPtr node = root;
  while (true) {
    if (node) {
      if (const ZosObjPtr leaves = doc.Get(node, leafKey)) {
        if (const auto* array = leaves->As<ZosArray>()) {
          for (std::size_t i = 0; i + 1 < array->GetCount(); i += 2) {
            visit(doc.Resolve(leaves, array->Get(i)), doc.Resolve(leaves, array->Get(i + 1)));
          }
        }
      }
      if (const ZosObjPtr kids = doc.Get(node, "Kids"); kids && kids->Is<ZosArray>()) {
        if (stack.size() >= static_cast<std::size_t>(limits::kMaxTreeDepth)) throw ZosLimitExceeded("Tree too deep");
        stack.push_back({kids, 0});
      }
      node = nullptr;
    }
    if (stack.empty()) return;
    Pending& top = stack.back();
    const auto* array = top.kids->As<ZosArray>();
    if (top.next >= array->GetCount()) {
      stack.pop_back();
      continue;
    }
    const ZosObj* item = array->Get(top.next++);
    if (const auto* reference = item->As<ZosRef>(); reference && !seen.insert(reference->Number()).second) continue;
    ZosObjPtr kid = doc.Resolve(top.kids, item);
    if (!kid->Is<ZosDict>()) continue;
    if (++visited > limits::kMaxTreeNodes) throw ZosLimitExceeded("Tree too large");
    node = std::move(kid);
  }
}

}  // namespace zel::pivra::objects
