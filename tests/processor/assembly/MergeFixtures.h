// Documents to merge, and a reading of a merged file with the library's own reader: where its links and
// bookmarks lead, what its outline and form hold.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/pages/PageTree.h"

namespace zel::pivra::testing {

// Two pages whose link, bookmarks and form use each kind of named destination, with an attached file,
// a hidden layer and page labels. `chapter` and `old` are the pages (3 or 4, the objects of the first and
// second page) that the name tree's (Chapter) and the Dests dictionary's /Old lead to; `appearance` is
// the form's DA.
std::string NamedDocument(const std::string& path, const std::string& version, int chapter, int old,
                          const std::string& appearance);

struct OutlineItem {
  std::string title;
  int page = -1;  // -1: leads nowhere in the document
  friend bool operator==(const OutlineItem&, const OutlineItem&) = default;
  friend void PrintTo(const OutlineItem& item, std::ostream* out) { *out << item.title << " -> " << item.page; }
};

class MergedFile {
 public:
  explicit MergedFile(const std::string& path);

  std::size_t PageCount() const { return pages_.size(); }
  // Where each link of the page leads.
  std::vector<int> LinkTargets(std::size_t page);
  // The top-level items, found from the root by First and Next. Raises a test failure when an item does
  // not name the root as Parent, or Prev, Last and the chain disagree.
  std::vector<OutlineItem> TopLevelOutline();
  // The Fields entries' T strings, as bytes.
  std::vector<std::string> FieldNames();
  // The field's DA, empty when it has none.
  std::string FieldAppearance(std::size_t index);
  std::vector<std::string> AttachmentNames();
  // The names of the optional content groups listed OFF in the default configuration.
  std::vector<std::string> HiddenLayers();

  objects::ZosDoc& Doc() { return doc_; }
  const objects::ZosObjPtr& Catalog() const { return catalog_; }
  const std::vector<processor::PageEntry>& Pages() const { return pages_; }

 private:
  int Target(const objects::ZosObjPtr& item);
  int PageOf(const objects::ZosObjPtr& holder, const objects::ZosObj* destination);

  objects::ZosDoc doc_;
  objects::ZosObjPtr catalog_;
  std::vector<processor::PageEntry> pages_;
};

}  // namespace zel::pivra::testing
