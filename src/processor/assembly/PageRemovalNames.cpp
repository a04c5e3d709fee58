/*
 * Removes named destinations that lead to removed pages, from the Dests dictionary and from the
 * destination name tree, and records the surviving names in kept.names. Links and bookmarks that
 * go by name are judged by that set, so both prunings must run before them. The tree is listed
 * parents first and judged in reverse, so that each parent learns which kids became empty and
 * which keys the others still span.
 */
#include "processor/assembly/PageRemovalNames.h"

#include <pivra/PDFProcessor.h>

#include <optional>
#include <unordered_set>

#include "objects/Limits.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosObjPtr;
using objects::ZosRef;
using objects::ZosString;

void PruneDestsDictionary(IncrementalUpdate& update, const ZosObjPtr& dests, const Place& place, KeptTargets& kept) {
  std::vector<std::string> leaving;
  for (const auto& [key, value] : dests->As<ZosDict>()->Entries()) {
    if (DestinationLeavesKeptPages(update.Doc(), dests, value.get(), kept)) {
      leaving.push_back(key);
    } else {
      kept.names.insert(key);
    }
  }
  // With nothing to remove, no revision is opened and the dictionary stays as written.
  if (leaving.empty()) return;
  ZosDict& revision = ReviseAt(update, place);
  for (const std::string& key : leaving) revision.Remove(key);
}

namespace {

[[noreturn]] void InvalidFormat() { throw CPDFProcException(prcResult::kInvalidFileFormat); }

// One node of the tree, and what remains beneath it once its pairs were judged.
struct TreeNode {
  ZosObjPtr dict;
  Place place;
  // Held as long as the node, since `children` points into its items; when null, Run judges the
  // node as a leaf.
  ZosObjPtr kids;  // an intermediate node's Kids array
  // Each kid: its element of Kids, and its index among the nodes, or none for a node met before (shared
  // or a loop), which stays as it is and whose keys are not known.
  std::vector<std::pair<const objects::ZosObj*, std::optional<std::size_t>>> children;
  // Set when no pair or kid remains. The parent then drops its reference, and the node itself gets
  // no revision; only the root is rewritten.
  bool empty = false;
  std::optional<std::string> least;  // the first and last key beneath, when they are known
  std::optional<std::string> greatest;
};

std::unique_ptr<ZosArray> LimitsArray(const std::string& least, const std::string& greatest) {
  auto limits = std::make_unique<ZosArray>();
  limits->Append(std::make_unique<ZosString>(least));
  limits->Append(std::make_unique<ZosString>(greatest));
  return limits;
}

// Whether existing Limits disagree with the keys now known. Missing Limits or an unknown end count
// as no difference, while a limit that is no string counts as one.
bool LimitsDiffer(ZosDoc& doc, const TreeNode& node) {
  const ZosObjPtr limits = doc.Get(node.dict, "Limits");
  const auto* array = limits ? limits->As<ZosArray>() : nullptr;
  if (!array || !node.least || !node.greatest) return false;
  const auto text = [&](std::size_t i) {
    const ZosObjPtr value = doc.Resolve(limits, array->Get(i));
    const auto* string = value->As<ZosString>();
    return string ? std::optional<std::string>(string->Bytes()) : std::nullopt;
  };
  return text(0) != node.least || text(1) != node.greatest;
}

class TreePruner {
 public:
  TreePruner(IncrementalUpdate& update, KeptTargets& kept) : update_(update), doc_(update.Doc()), kept_(kept) {}

  void Run(const ZosObjPtr& root, const Place& place) {
    nodes_.push_back({root, place, nullptr, {}, false, {}, {}});
    // A kid that refers back to the root is then treated as already met. A root held directly in
    // another object has no number of its own to enter.
    if (place.keys.empty()) seen_.insert(place.number);
    // Kids are added after their parent, so the nodes are judged from the last: children first.
    for (std::size_t i = 0; i < nodes_.size(); ++i) Expand(i);
    for (std::size_t i = nodes_.size(); i-- > 0;) {
      if (nodes_[i].kids) {
        JudgeKids(nodes_[i]);
      } else {
        JudgeLeaf(nodes_[i]);
      }
    }
    // No parent can drop the root, so it becomes a leaf with an empty Names array.
    if (nodes_[0].empty) {
      ZosDict& revision = ReviseAt(update_, place);
      revision.Remove("Kids");
      revision.Remove("Limits");
      revision.Set("Names", std::make_unique<ZosArray>());
    }
  }

 private:
  // Appends the node's kids to nodes_, where Run's first loop reaches them later, so the tree is
  // walked without recursion. The node is addressed by index throughout because push_back may move
  // the vector's elements.
  void Expand(std::size_t index) {
    const ZosObjPtr dict = nodes_[index].dict;
    const ZosObjPtr names = doc_.Get(dict, "Names");
    // Names takes precedence: a node that has both is a leaf, and its Kids are not followed.
    if (names && names->Is<ZosArray>()) return;
    ZosObjPtr kids = doc_.Get(dict, "Kids");
    if (!kids || !kids->Is<ZosArray>()) return;
    nodes_[index].kids = kids;
    for (const auto& item : kids->As<ZosArray>()->Items()) {
      const auto* reference = item->As<ZosRef>();
      if (!reference) InvalidFormat();
      const ZosObjPtr kid = doc_.Resolve(kids, item.get());
      if (!kid->Is<ZosDict>()) InvalidFormat();
      if (!seen_.insert(reference->Number()).second) {
        nodes_[index].children.emplace_back(item.get(), std::nullopt);
        continue;
      }
      if (nodes_.size() >= objects::limits::kMaxTreeNodes) throw objects::ZosLimitExceeded("Name tree too large");
      // The current size is the index that the push_back below gives the kid, so this line must
      // come first.
      nodes_[index].children.emplace_back(item.get(), nodes_.size());
      nodes_.push_back({kid, {reference->Number(), {}}, nullptr, {}, false, {}, {}});
    }
  }

  void JudgeLeaf(TreeNode& node) {
    const ZosObjPtr names = doc_.Get(node.dict, "Names");
    const auto* array = names ? names->As<ZosArray>() : nullptr;
    if (!array) return;  // neither pairs nor kids: left as it is
    std::vector<std::size_t> remaining;
    // Keys sit at even positions, each followed by its value.
    for (std::size_t i = 0; i < array->GetCount(); i += 2) {
      const ZosObjPtr key = doc_.Resolve(names, array->Get(i));
      const auto* text = key->As<ZosString>();
      if (!text) InvalidFormat();
      if (DestinationLeavesKeptPages(doc_, names, array->Get(i + 1), kept_)) continue;
      remaining.push_back(i);
      kept_.names.insert(text->Bytes());
      // The first surviving key is the least and the last one the greatest, which relies on the
      // keys being sorted, as a name tree requires.
      if (!node.least) node.least = text->Bytes();
      node.greatest = text->Bytes();
    }
    // Of 6 elements with one pair dropped, 2 * 2 = 4 is less than 6, so the node is rewritten. An
    // odd count can make the product exceed the count, hence >=.
    if (remaining.size() * 2 >= array->GetCount()) return;  // nothing dropped
    if (remaining.empty()) {
      node.empty = true;
      return;
    }
    auto pairs = std::make_unique<ZosArray>();
    for (const std::size_t i : remaining) {
      pairs->Append(array->Get(i)->Clone());
      if (const auto* value = array->Get(i + 1)) pairs->Append(value->Clone());
    }
    ZosDict& revision = ReviseAt(update_, node.place);
    revision.Set("Names", std::move(pairs));
    // Limits are updated but not added, since a root has none. Both keys are set here because at
    // least one pair remains.
    if (revision.Has("Limits")) revision.Set("Limits", LimitsArray(*node.least, *node.greatest));
  }

  void JudgeKids(TreeNode& node) {
    std::vector<const objects::ZosObj*> remaining;
    const TreeNode* first = nullptr;
    const TreeNode* last = nullptr;
    bool dropped = false;
    for (const auto& [item, index] : node.children) {
      const TreeNode* kid = index ? &nodes_[*index] : nullptr;
      if (kid && kid->empty) {
        dropped = true;
        continue;
      }
      remaining.push_back(item);
      // A kid met before is null here, which leaves that end of the range unknown.
      if (remaining.size() == 1) first = kid;
      last = kid;
    }
    if (remaining.empty()) {
      node.empty = true;
      return;
    }
    if (first) node.least = first->least;
    if (last) node.greatest = last->greatest;
    // Limits can change though no kid goes: if a kid spanning a..f loses f and now ends at e, this
    // node's (a f) must become (a e). The new keys pass upwards in the same way, as parents are
    // judged later.
    if (!dropped && !LimitsDiffer(doc_, node)) return;
    ZosDict& revision = ReviseAt(update_, node.place);
    if (dropped) {
      auto kids = std::make_unique<ZosArray>();
      for (const auto* item : remaining) kids->Append(item->Clone());
      revision.Set("Kids", std::move(kids));
    }
    if (revision.Has("Limits") && node.least && node.greatest) {
      revision.Set("Limits", LimitsArray(*node.least, *node.greatest));
    }
  }

  IncrementalUpdate& update_;
  ZosDoc& doc_;
  KeptTargets& kept_;
  // Each node stands after the parent that first reached it; the root is at 0.
  std::vector<TreeNode> nodes_;
  // Object numbers already met, which end loops and keep a shared node from being judged twice.
  std::unordered_set<std::uint32_t> seen_;
};

}  // namespace

void PruneDestinationTree(IncrementalUpdate& update, const ZosObjPtr& root, const Place& place, KeptTargets& kept) {
  TreePruner(update, kept).Run(root, place);
}

}  // namespace zel::pivra::processor
