/*
 * Decides, for each reference a walk meets, which list its object joins and whether the walk goes
 * on into it. Both walks refuse what they can by number first, then fetch the object, record and
 * mark it, and hand it back as the next thing to enter; an empty entry stops there. The lists and
 * the seen set belong to the caller, so walks that share them take an object once between them.
 */
#include "linearizer/ObjectWalkers.h"

#include <unordered_set>

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosObj;
using objects::ZosObjPtr;
using objects::ZosRef;

ObjectList CollectArrayReferences(const ZosObj* value, Repeats repeats) {
  ObjectList numbers;
  const auto* array = value ? value->As<ZosArray>() : nullptr;
  if (!array) return numbers;
  std::unordered_set<std::uint32_t> seen;
  for (const auto& item : array->Items()) {
    const auto* reference = item->As<ZosRef>();
    if (!reference) continue;
    // The set is filled only when repeats are dropped: references to 5, 7, 5 give 5, 7 with
    // kDropped and 5, 7, 5 with kKept.
    if (repeats == Repeats::kDropped && !seen.insert(reference->Number()).second) continue;
    numbers.push_back(reference->Number());
  }
  return numbers;
}

std::uint32_t GetReferencedObjectNumber(const ZosDict& dict, std::string_view key) {
  const ZosObj* value = dict.Get(key);
  const auto* reference = value ? value->As<ZosRef>() : nullptr;
  return reference ? reference->Number() : 0;
}

ReferencedWalk::Entry ReferencedWalk::Reference(std::uint32_t number, NoMode) {
  if (seen_.Contains(number)) return {};
  if (pageTree_ == PageTreeNodes::kPassOver && source_.IsInPageTree(number)) return {};
  ZosObjPtr object = source_.Fetch(number);
  if (source_.IsAbsent(number, *object)) return {};
  // A page-tree node is neither recorded nor marked: another walk may still take it.
  if (pageTree_ == PageTreeNodes::kPassOver && source_.IsPageTreeNode(number, *object)) return {};
  output_.push_back(number);
  seen_.Insert(number);
  return {std::move(object)};
}

namespace {

bool IsImageXObject(const ZosObj& object, objects::ZosDoc& doc) {
  if (!object.Is<objects::ZosStream>() || !HasType(object, "XObject", doc)) return false;
  ZosObjPtr held;
  const std::string* subtype = EntryName(object, "Subtype", doc, held);
  return subtype && *subtype == "Image";
}

}  // namespace

ResourceWalk::Entry ResourceWalk::Reference(std::uint32_t number, ResourceMode mode) {
  if (seen_.Contains(number) || source_.IsInPageTree(number)) return {};
  ZosObjPtr object = source_.Fetch(number);
  if (source_.IsAbsent(number, *object) || source_.IsPageTreeNode(number, *object)) return {};
  const bool image = IsImageXObject(*object, source_.Doc());
  // An image puts what it uses into image mode, whatever mode it was met in itself.
  const ResourceMode inner = image ? ResourceMode::kImage : mode;
  // An image itself joins its list only when everything it uses has (Finish).
  if (inner == ResourceMode::kImage) {
    if (!image) images_.push_back(number);
  } else if (inner == ResourceMode::kFontFile) {
    fontFiles_.push_back(number);
  } else {
    page_.push_back(number);
  }
  seen_.Insert(number);
  // Set at the first meeting only, as the seen test above turns later ones away: an object met at
  // 3 keeps 3 though a resource at 5 uses it too.
  positions_.Set(number, numerator_);
  return {std::move(object), inner, image ? number : 0};
}

ResourceMode ResourceWalk::ModeFor(std::string_view key, ResourceMode mode) {
  return key == "FontFile" || key == "FontFile2" || key == "FontFile3" ? ResourceMode::kFontFile : mode;
}

}  // namespace zel::pivra::processor
