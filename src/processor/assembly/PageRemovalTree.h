// The page tree (ISO 32000-1, 7.7.3.2) as the page list sees it, kept so that the nodes that lose pages
// can be rebuilt while every other node stays as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/pages/PageTree.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::processor {

class PageTreeModel {
 public:
  // Walks the tree by the page list's own rules, so that its pages are those numbered in `pages`, in that
  // order; raises -4 when they are not.
  PageTreeModel(objects::ZosDoc& doc, const std::vector<std::uint32_t>& pages);

  // Revises each node that loses pages: its Kids without the removed pages and without the nodes left
  // with none, its Count lowered. Its other entries stay, for the remaining pages inherit them
  // (ISO 32000-1, 7.7.3.4). `kept` holds a flag for each position of the page list.
  void RemovePages(IncrementalUpdate& update, const std::vector<bool>& kept);

 private:
  enum class KidKind : std::uint8_t { kPage, kNode };
  // One for each page of a tree that may hold hundreds of thousands: the walk's nodes stay below
  // limits::kMaxTreeNodes, so an index fits in 32 bits.
  struct Kid {
    const objects::ZosObj* item;  // the element of the Kids array, as it stands there
    std::uint32_t index;          // the page's position in the page list, or the node's index in nodes_
    KidKind kind;
  };
  struct Node {
    std::uint32_t number = 0;  // 0 for a node written directly where it stands
    objects::ZosObjPtr dict;
    objects::ZosObjPtr kids;  // keeps the elements that Kid::item points at
    std::vector<Kid> children;
    std::size_t pages = 0;
    std::size_t kept = 0;
    std::unique_ptr<objects::ZosDict> rebuilt;  // a direct node's new dictionary, for its parent's Kids
    bool read = false;  // `dict` is the object under `number` itself, and so what its revision starts from
  };

  void Walk(objects::ZosDoc& doc, const std::vector<std::uint32_t>& pages);
  std::unique_ptr<objects::ZosArray> RebuildKids(Node& node, const std::vector<bool>& kept);

  std::vector<Node> nodes_;  // every node after its parent
};

}  // namespace zel::pivra::processor
