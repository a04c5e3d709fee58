// The walks of a linearisation as the planning calls them: from a value, from a key, through the outline
// tree and through the catalog to the embedded files.
#include <deque>

#include "linearizer/Linearizer.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosInteger;
using objects::ZosObj;
using objects::ZosObjPtr;
using objects::ZosRef;

void Linearizer::CollectReferenced(const ZosObjPtr& holder, const ZosObj& value, ObjectList& output, NumberSet& seen,
                                   PageTreeNodes pageTree) const {
  ReferencedWalk(source, output, seen, pageTree).Walk(holder, value);
}

void Linearizer::CollectFromKey(const ZosObjPtr& dict, std::string_view key, ObjectList& output,
                                NumberSet& seen) const {
  const auto* entries = dict ? dict->As<ZosDict>() : nullptr;
  const ZosObj* value = entries ? entries->Get(key) : nullptr;
  if (value) CollectReferenced(dict, *value, output, seen, PageTreeNodes::kPassOver);
}

namespace {

// The outline items in the order a viewer shows them: the items under a closed item (a negative Count,
// ISO 32000-1, 12.3.3) wait until everything visible is collected.
class OutlineWalk final : public ObjectWalk<NoMode> {
 public:
  OutlineWalk(const SourceDocument& source, ObjectList& output, NumberSet& collected, std::deque<std::uint32_t>& later)
      : source_(source), output_(output), collected_(collected), later_(later) {}
  void Walk(const ZosObjPtr& holder, const ZosObj& value) { Run(holder, value, NoMode{}); }

 private:
  Entry Reference(std::uint32_t number, NoMode) override {
    if (collected_.Contains(number) || source_.IsInPageTree(number)) return {};
    ZosObjPtr object = source_.Fetch(number);
    if (source_.IsAbsent(number, *object) || source_.IsPageTreeNode(number, *object)) return {};
    if (UnderClosedItem(object)) {
      later_.push_back(number);
      return {};
    }
    output_.push_back(number);
    collected_.Insert(number);
    return {std::move(object)};
  }

  bool UnderClosedItem(const ZosObjPtr& object) const {
    objects::ZosDoc& doc = source_.Doc();
    if (!object->Is<ZosDict>()) return false;
    const ZosObjPtr parent = doc.Get(object, "Parent");
    if (!parent || !parent->Is<ZosDict>()) return false;
    const ZosObjPtr count = doc.Get(parent, "Count");
    const auto* integer = count ? count->As<ZosInteger>() : nullptr;
    return integer && integer->Value() < 0;
  }

  const SourceDocument& source_;
  ObjectList& output_;
  NumberSet& collected_;
  std::deque<std::uint32_t>& later_;
};

}  // namespace

void Linearizer::CollectOutlineObjects(ObjectList& output) const {
  const ZosObjPtr catalog = source.Fetch(source.Catalog());
  const ZosObj* outlines = catalog->As<ZosDict>()->Get("Outlines");
  if (!outlines) return;
  DocumentNumberSet collected(source.TableSize());
  for (const std::uint32_t number : output) collected.Insert(number);
  std::deque<std::uint32_t> later;
  OutlineWalk walk(source, output, collected, later);
  walk.Walk(catalog, *outlines);
  // Level by level, the subtrees of the closed items; what they hide in turn joins the end of the queue.
  while (!later.empty()) {
    const std::uint32_t number = later.front();
    later.pop_front();
    if (collected.Contains(number)) continue;
    const ZosObjPtr object = source.Fetch(number);
    output.push_back(number);
    collected.Insert(number);
    walk.Walk(object, *object);
  }
}

namespace {

// The embedded file streams (ISO 32000-1, 7.11.4) that the catalog reaches without passing through the
// page tree, each with the objects it references.
class EmbeddedFileWalk final : public ObjectWalk<NoMode> {
 public:
  EmbeddedFileWalk(Linearizer& linearizer, NumberSet& seen, ReusableNumberSet& own)
      : linearizer_(linearizer), seen_(seen), own_(own) {}
  void Walk(const ZosObjPtr& holder, const ZosObj& value) { Run(holder, value, NoMode{}); }

 private:
  Entry Reference(std::uint32_t number, NoMode) override {
    const SourceDocument& source = linearizer_.source;
    if (seen_.Contains(number) || source.IsInPageTree(number)) return {};
    ZosObjPtr object = source.Fetch(number);
    if (source.IsAbsent(number, *object) || source.IsPageTreeNode(number, *object)) return {};
    seen_.Insert(number);
    if (!HasType(*object, "EmbeddedFile", source.Doc())) return {std::move(object)};
    EmbeddedFileHintRecord record;
    record.objects.push_back(number);
    record.objectNumber = number;
    own_.Clear();
    own_.Insert(number);
    linearizer_.CollectReferenced(object, *object, record.objects, own_, PageTreeNodes::kPassOver);
    linearizer_.embeddedFiles.push_back(std::move(record));
    return {};
  }

  Linearizer& linearizer_;
  NumberSet& seen_;
  ReusableNumberSet& own_;
};

}  // namespace

void Linearizer::CollectEmbeddedFiles() {
  const ZosObjPtr catalog = source.Fetch(source.Catalog());
  DocumentNumberSet seen(source.TableSize());
  EmbeddedFileWalk walk(*this, seen, scratch_);
  for (const auto& [key, value] : catalog->As<ZosDict>()->Entries()) {
    // The catalog's own entries are taken resolved; below them references count as everywhere else.
    if (const auto* reference = value->As<ZosRef>()) {
      const ZosObjPtr object = source.Fetch(reference->Number());
      if (!source.IsAbsent(reference->Number(), *object)) walk.Walk(object, *object);
    } else {
      walk.Walk(catalog, *value);
    }
  }
}

}  // namespace zel::pivra::processor
