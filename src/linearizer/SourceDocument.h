// The input of a linearisation as its walks see it: the document, the numbers of its catalog, information
// and encryption dictionaries, its pages, and which of its objects belong to the page tree.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"
#include "processor/rewriting/ObjectNumbers.h"
#include "processor/rewriting/RewriteFrame.h"

namespace zel::pivra::processor {

// A page as the planning needs it: its number and that of the node whose Kids hold it, without its
// dictionary, which is fetched when its turn comes.
struct SourcePage {
  std::uint32_t number = 0;
  std::uint32_t parent = 0;
};

class SourceDocument {
 public:
  // Raises -4 when the catalog, its Pages or that node's Kids is missing or mistyped, when there is no
  // page, or when a page is no object of its own.
  explicit SourceDocument(objects::ZosDoc& doc);

  objects::ZosDoc& Doc() const { return doc_; }
  // One more than the highest number an object may have, the stand-ins for direct trailer entries included.
  std::uint32_t TableSize() const { return tableSize_; }

  // The object with the number as the linearised file writes it, which every walk of the planning sees too,
  // so that what is planned is what the written objects refer to: a page holds the attributes it inherits
  // (ISO 32000-1, 7.7.3.4) itself, since a viewer that has only the first page's section cannot look them up
  // in the page tree; a node of the tree holds none of them; a stream whose Length disagrees with its data
  // has that of the data, given directly. A dictionary that the trailer holds directly has a number of its
  // own beyond the file's table, so that it is planned and written like every other object.
  objects::ZosObjPtr Fetch(std::uint32_t number) const { return Fetch(number, Use::kAgain); }
  // The same for the object's one writing, which keeps nothing of it for later (ZosDoc::ReadObject).
  objects::ZosObjPtr FetchToWrite(std::uint32_t number) const { return Fetch(number, Use::kOnce); }
  // The value of the dictionary's key, a reference followed to the object as Fetch gives it; null when the
  // key is absent or `dict` is no dictionary.
  objects::ZosObjPtr FetchEntry(const objects::ZosObjPtr& dict, std::string_view key) const;
  // Whether the number names nothing that goes into a new file: a missing object, or one that describes
  // how the input is stored (cross-reference and object streams, an old linearisation).
  bool IsAbsent(std::uint32_t number, const objects::ZosObj& object) const;
  // A page, a node of the page tree or the catalog (by its Type, or by the place the tree gives it).
  bool IsPageTreeNode(std::uint32_t number, const objects::ZosObj& object) const;
  // A page, a node of the page tree or the catalog by the place the tree gives it, which a walk may ask
  // before it fetches the object (a page's written form is made anew at each fetch).
  bool IsInPageTree(std::uint32_t number) const {
    return number == catalog_ || pages_.Contains(number) || treeNodes_.Contains(number);
  }
  bool IsPage(std::uint32_t number) const { return pages_.Contains(number); }
  // The node whose Kids hold a page that has no Parent; 0 for none.
  std::uint32_t TreeParent(std::uint32_t page) const;
  // A node of the page tree above the pages.
  bool IsTreeNode(std::uint32_t number) const { return treeNodes_.Contains(number) && !pages_.Contains(number); }

  std::uint32_t Catalog() const { return catalog_; }
  // 0 when the document has none.
  std::uint32_t Info() const { return info_; }
  std::uint32_t Encrypt() const { return encrypt_; }

  const std::vector<SourcePage>& Pages() const& { return pageList_; }
  const std::vector<SourcePage>& Pages() const&& = delete;

 private:
  std::uint32_t Place(const TrailerDictionary& entry, std::uint32_t standIn);
  enum class Use { kAgain, kOnce };
  objects::ZosObjPtr Fetch(std::uint32_t number, Use use) const;
  // The object as the input stores it.
  objects::ZosObjPtr Stored(std::uint32_t number, Use use) const;
  std::unique_ptr<objects::ZosObj> WithInheritedAttributes(std::uint32_t number,
                                                           const objects::ZosObjPtr& object) const;
  void CollectTreeNodes();
  // The number of pages under a node of the tree whose Count claims another; nullopt for any other number.
  std::optional<std::int64_t> TrueCount(std::uint32_t node) const;

  objects::ZosDoc& doc_;
  FileStructure structure_;
  std::uint32_t tableSize_;
  std::vector<const objects::ZosDict*> direct_;  // by number - the file's table size
  std::uint32_t catalog_ = 0;
  std::uint32_t info_ = 0;
  std::uint32_t encrypt_ = 0;
  std::vector<SourcePage> pageList_;
  ObjectNumberSet pages_;
  // The pages without Parent, by number: those whose node the walk of the tree alone knows.
  std::vector<SourcePage> withoutParent_;
  ObjectNumberSet treeNodes_;
  objects::ZosMiscountedNodes miscounted_;  // the nodes whose Count is false, by number
};

// The name that the key of a dictionary or of a stream's dictionary gives, a reference to it followed (`held`
// keeps what it was fetched from); null when there is none.
const std::string* EntryName(const objects::ZosObj& object, std::string_view key, objects::ZosDoc& doc,
                             objects::ZosObjPtr& held);
bool HasType(const objects::ZosObj& object, std::string_view type, objects::ZosDoc& doc);

}  // namespace zel::pivra::processor
