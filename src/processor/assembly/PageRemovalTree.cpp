#include "processor/assembly/PageRemovalTree.h"

#include <pivra/PDFProcessor.h>

#include "objects/Limits.h"
#include "objects/ZosPageTree.h"
#include "processor/rewriting/ObjectNumbers.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosInteger;
using objects::ZosObjPtr;
using objects::ZosRef;

namespace {

[[noreturn]] void InvalidFormat() { throw CPDFProcException(prcResult::kInvalidFileFormat); }

std::uint32_t NumberOf(const objects::ZosObj* item) {
  const auto* reference = item ? item->As<ZosRef>() : nullptr;
  return reference ? reference->Number() : 0;
}

// Whether the node is the object under its number itself, not one that a chain of references leads to.
bool IsRead(ZosDoc& doc, std::uint32_t number, const ZosObjPtr& node) {
  return number != 0 && doc.GetObject(number).get() == node.get();
}

}  // namespace

PageTreeModel::PageTreeModel(ZosDoc& doc, const std::vector<std::uint32_t>& pages) { Walk(doc, pages); }

void PageTreeModel::Walk(ZosDoc& doc, const std::vector<std::uint32_t>& pages) {
  const ZosObjPtr catalog = doc.GetRoot();
  const ZosObjPtr root = doc.Get(catalog, "Pages");
  const ZosObjPtr rootKids = root ? doc.Get(root, "Kids") : nullptr;
  if (!root || !root->Is<ZosDict>() || !rootKids || !rootKids->Is<ZosArray>()) InvalidFormat();
  const std::uint32_t rootNumber = NumberOf(catalog->As<ZosDict>()->Get("Pages"));
  nodes_.push_back({rootNumber, root, rootKids, {}, 0, 0, nullptr, IsRead(doc, rootNumber, root)});
  // A node's children are as many as its Kids at most, which stand parsed already.
  nodes_.back().children.reserve(rootKids->As<ZosArray>()->GetCount());

  // Nodes met before (shared, or a loop) are left out, as the page list leaves them out.
  ObjectNumberSet seen(doc.GetSize());
  seen.Insert(rootNumber);
  struct Pending {
    std::size_t node;
    std::size_t next;
  };
  std::vector<Pending> stack{{0, 0}};
  static_assert(objects::limits::kMaxTreeNodes <= UINT32_MAX);
  std::size_t visited = 0;
  std::uint32_t position = 0;  // below visited, which kMaxTreeNodes bounds
  while (!stack.empty()) {
    Pending& top = stack.back();
    const std::size_t parent = top.node;
    const ZosObjPtr kids = nodes_[parent].kids;
    const auto* array = kids->As<ZosArray>();
    if (top.next >= array->GetCount()) {
      stack.pop_back();
      continue;
    }
    const auto* item = array->Get(top.next++);
    const std::uint32_t number = NumberOf(item);
    if (number != 0 && !seen.Insert(number)) continue;
    if (++visited > objects::limits::kMaxTreeNodes) throw objects::ZosLimitExceeded("Page tree too large");
    // The page list was walked through the same tree in the same order: a kid under the number of the next
    // page listed is that page, and is not read again, which for a document larger than the parsed-object
    // cache would parse every page twice.
    if (number != 0 && position < pages.size() && pages[position] == number) {
      nodes_[parent].children.push_back({item, position++, KidKind::kPage});
      continue;
    }
    const ZosObjPtr node = doc.Resolve(kids, item);
    if (!node->Is<ZosDict>()) continue;
    switch (objects::ClassifyPageNode(doc, node)) {
      case objects::ZosPageNodeKind::kPages: {
        ZosObjPtr nodeKids = doc.Get(node, "Kids");
        if (!nodeKids || !nodeKids->Is<ZosArray>()) break;
        if (stack.size() >= static_cast<std::size_t>(objects::limits::kMaxTreeDepth)) {
          throw objects::ZosLimitExceeded("Page tree too deep");
        }
        nodes_[parent].children.push_back({item, static_cast<std::uint32_t>(nodes_.size()), KidKind::kNode});
        nodes_.push_back({number, node, std::move(nodeKids), {}, 0, 0, nullptr, IsRead(doc, number, node)});
        nodes_.back().children.reserve(nodes_.back().kids->As<ZosArray>()->GetCount());
        stack.push_back({nodes_.size() - 1, 0});
        break;
      }
      case objects::ZosPageNodeKind::kPage:
        if (position >= pages.size() || pages[position] != number) InvalidFormat();
        nodes_[parent].children.push_back({item, position++, KidKind::kPage});
        break;
      case objects::ZosPageNodeKind::kOther:
        break;
    }
  }
  if (position != pages.size()) InvalidFormat();
}

std::unique_ptr<ZosArray> PageTreeModel::RebuildKids(Node& node, const std::vector<bool>& kept) {
  auto kids = std::make_unique<ZosArray>();
  for (const Kid& kid : node.children) {
    if (kid.kind == KidKind::kPage) {
      if (kept[kid.index]) kids->Append(kid.item->Clone());
      continue;
    }
    Node& child = nodes_[kid.index];
    if (child.kept == 0) continue;  // a node with no page left is no part of the tree any more
    kids->Append(child.rebuilt ? std::move(child.rebuilt) : kid.item->Clone());
  }
  return kids;
}

void PageTreeModel::RemovePages(IncrementalUpdate& update, const std::vector<bool>& kept) {
  // Children stand after their parents, so a walk from the end meets every node after its children.
  for (std::size_t i = nodes_.size(); i-- > 0;) {
    Node& node = nodes_[i];
    for (const Kid& kid : node.children) {
      if (kid.kind == KidKind::kPage) {
        ++node.pages;
        if (kept[kid.index]) ++node.kept;
      } else {
        node.pages += nodes_[kid.index].pages;
        node.kept += nodes_[kid.index].kept;
      }
    }
  }
  for (std::size_t i = nodes_.size(); i-- > 0;) {
    Node& node = nodes_[i];
    // A node that lost no page keeps its Kids and Count; one that lost them all is dropped by its parent.
    if (node.kept == node.pages || node.kept == 0) continue;
    std::unique_ptr<ZosArray> kids = RebuildKids(node, kept);
    ZosDict* revision = nullptr;
    if (node.number != 0 && node.read) {
      revision = &update.Revise(node.number, *node.dict->As<ZosDict>(), {"Kids", "Count"});
    } else if (node.number != 0) {
      revision = &update.Revise(node.number);
    } else if (i == 0) {
      // The root written directly in the catalog.
      auto* direct = update.ReviseCatalog().Get("Pages");
      revision = direct ? direct->As<ZosDict>() : nullptr;
      if (!revision) InvalidFormat();
    } else {
      node.rebuilt = node.dict->As<ZosDict>()->CloneDict();
      revision = node.rebuilt.get();
    }
    revision->Set("Kids", std::move(kids));
    revision->Set("Count", std::make_unique<ZosInteger>(static_cast<std::int64_t>(node.kept)));
  }
}

}  // namespace zel::pivra::processor
