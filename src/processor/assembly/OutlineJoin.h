// The outlines of merged documents joined into one tree (ISO 32000-1, 12.3.3): the top-level items of every
// document, in document order, become the children of one new outline dictionary.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/assembly/MergePlan.h"
#include "processor/assembly/MergeRenumbering.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::processor {

// The top-level items of a document's outline, by their numbers, and how many of its items are shown.
struct OutlineTop {
  std::vector<std::uint32_t> items;
  std::int64_t shown = 0;
};

// Follows First and Next from the catalog's outline dictionary; the walk ends at an item that is not an
// indirect dictionary or that it met before. Raises -4 for an Outlines entry that is no dictionary.
OutlineTop ReadOutlineTop(objects::ZosDoc& doc, const objects::ZosObjPtr& catalog);
// Whether ReadOutlineTop finds an item, from the first alone; raises as it does.
bool HasOutlineItems(objects::ZosDoc& doc, const objects::ZosObjPtr& catalog);

// Whether the outlines of the documents are joined under a new outline dictionary, or the one document
// whose outline has items keeps it as it stands, its items unchanged.
enum class OutlineMode { kJoined, kKept };

class OutlineJoin {
 public:
  // `root` is the number kept for the joined outline dictionary.
  explicit OutlineJoin(objects::ZosObjectId root) : root_(root) {}

  // Plans the revisions of one document's top-level items: each names the joined dictionary as Parent, the
  // first leads back to the last of the documents before, and the last is held for its Next. Returns the
  // new identity of the first item, which the previous document's last item leads to, or nothing when the
  // document has no items.
  std::optional<objects::ZosObjectId> Add(const OutlineTop& top, const MergeRenumbering& renumbering, MergePlan& plan);

  bool Empty() const { return !first_; }
  // Writes the joined outline dictionary under its kept number.
  void WriteRoot(CObjectsWriter& writer) const;
  objects::ZosObjectId Root() const { return root_; }

 private:
  objects::ZosObjectId root_;
  std::optional<objects::ZosObjectId> first_;
  std::optional<objects::ZosObjectId> last_;
  std::int64_t shown_ = 0;
};

}  // namespace zel::pivra::processor
