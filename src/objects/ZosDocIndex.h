// An open document with what most readers of it need first: the catalog, the information dictionary,
// the pages in order and the named destinations. Shared by every handle on the document, which stays
// open as long as any of them lives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"

namespace zel::pivra::objects {

class ZosDocIndex {
 public:
  // What Open reads besides the catalog and the information dictionary. A reader that takes the pages one at a
  // time walks them itself (ForEachPage), so that a large document's pages are not all held at once; its index
  // has no pages and no destinations.
  enum class Reading { kPagesAndDestinations, kCatalogOnly };
  // Opens the document (ZosDoc's exceptions pass through) and reads its catalog, pages and destinations.
  // Throws std::bad_cast when the catalog, its Pages or a Kids is of the wrong kind, or a kid of the page tree
  // (ForEachPage), and ZosDoc::InvalidPDFFile when Pages or its Kids is missing (when pages are read; otherwise
  // ForEachPage throws it).
  static std::shared_ptr<ZosDocIndex> Open(const std::string& path, const std::string& password,
                                           Reading reading = Reading::kPagesAndDestinations);

  // The pages in order, as the walk of the page tree meets them. A kid of the wrong kind (ZosPageTree.h) throws
  // std::bad_cast.
  void ForEachPage(const std::function<void(ZosPageEntry&&)>& visit);

  ZosDoc& Doc() { return *doc_; }
  const ZosObjPtr& Catalog() const& { return catalog_; }
  const ZosObjPtr& Catalog() const&& = delete;
  // Null when the trailer names no information dictionary.
  const ZosObjPtr& Info() const& { return info_; }
  const ZosObjPtr& Info() const&& = delete;
  // Each page with the number of its object (0 for one written directly in Kids).
  struct Page {
    ZosObjPtr dict;
    std::uint32_t number = 0;
  };
  const std::vector<Page>& Pages() const& { return pages_; }
  const std::vector<Page>& Pages() const&& = delete;
  // The Dests name tree of the Names dictionary (ISO 32000-1, 7.7.4), in the tree's order.
  struct Destination {
    ZosObjPtr name;
    ZosObjPtr destination;
  };
  const std::vector<Destination>& Destinations() const& { return destinations_; }
  const std::vector<Destination>& Destinations() const&& = delete;
  std::size_t GetDestCount() const { return destinations_.size(); }

 private:
  explicit ZosDocIndex(std::unique_ptr<ZosDoc> doc) : doc_(std::move(doc)) {}
  void ReadPages();
  void ReadDestinations();

  std::unique_ptr<ZosDoc> doc_;
  ZosObjPtr catalog_;
  ZosObjPtr info_;
  std::vector<Page> pages_;
  std::vector<Destination> destinations_;
};

// Walks a name or number tree (ISO 32000-1, 7.9.6, 7.9.7) in order, calling back with each key and value.
// Nodes are visited once each, so trees that share nodes or loop end.
void ForEachTreeLeaf(ZosDoc& doc, const ZosObjPtr& root, std::string_view leafKey,
                     const std::function<void(const ZosObjPtr& key, const ZosObjPtr& value)>& visit);

}  // namespace zel::pivra::objects
