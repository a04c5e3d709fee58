// The input of a linearisation as its walks see it: the document, the numbers of its catalog, information
// and encryption dictionaries, its pages, and which of its objects belong to the page tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/pages/PageTree.h"
#include "processor/rewriting/ObjectNumbers.h"
#include "processor/rewriting/RewriteFrame.h"

namespace zel::pivra::processor {

class SourceDocument {
 public:
  // Raises -4 when the catalog, its Pages or that node's Kids is missing or mistyped, when there is no
  // page, or when a page is no object of its own.
  explicit SourceDocument(objects::ZosDoc& doc);

  objects::ZosDoc& Doc() const { return doc_; }
  // One more than the highest number an object may have, the stand-ins for direct trailer entries included.
  std::uint32_t TableSize() const { return tableSize_; }

  // The object with the number. A dictionary that the trailer holds directly has a number of its own
  // beyond the file's table, so that it is planned and written like every other object.
  objects::ZosObjPtr Fetch(std::uint32_t number) const;
  // Whether the number names nothing that goes into a new file: a missing object, or one that describes
  // how the input is stored (cross-reference and object streams, an old linearisation).
  bool IsAbsent(std::uint32_t number, const objects::ZosObj& object) const;
  // A page, a node of the page tree or the catalog (by its Type, or by the place the tree gives it).
  bool IsPageTreeNode(std::uint32_t number, const objects::ZosObj& object) const;
  bool IsPage(std::uint32_t number) const { return pages_.Contains(number); }
  // The node whose Kids hold the page; 0 for none.
  std::uint32_t TreeParent(std::uint32_t page) const { return treeParents_.Find(page); }
  // A node of the page tree above the pages.
  bool IsTreeNode(std::uint32_t number) const { return treeNodes_.Contains(number) && !pages_.Contains(number); }

  std::uint32_t Catalog() const { return catalog_; }
  // 0 when the document has none.
  std::uint32_t Info() const { return info_; }
  std::uint32_t Encrypt() const { return encrypt_; }

  const std::vector<PageEntry>& Pages() const { return pageList_; }

 private:
  std::uint32_t Place(const TrailerDictionary& entry, std::uint32_t standIn);
  void CollectTreeNodes();

  objects::ZosDoc& doc_;
  FileStructure structure_;
  std::uint32_t tableSize_;
  std::vector<const objects::ZosDict*> direct_;  // by number - the file's table size
  std::uint32_t catalog_ = 0;
  std::uint32_t info_ = 0;
  std::uint32_t encrypt_ = 0;
  std::vector<PageEntry> pageList_;
  ObjectNumberSet pages_;
  RenumberMap treeParents_;
  ObjectNumberSet treeNodes_;
};

// The name that the key of a dictionary or of a stream's dictionary gives, a reference to it followed (`held`
// keeps what it was fetched from); null when there is none.
const std::string* EntryName(const objects::ZosObj& object, std::string_view key, objects::ZosDoc& doc,
                             objects::ZosObjPtr& held);
bool HasTypeName(const objects::ZosObj& object, std::string_view type, objects::ZosDoc& doc);

}  // namespace zel::pivra::processor
