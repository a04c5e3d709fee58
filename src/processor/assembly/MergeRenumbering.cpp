/*
 * Decides, object by object, what a merged document's references and destination links become in
 * the output. Modify answers with a replacement, or with nullptr where the object stays as it is.
 * Renames have to be registered before the objects that use them are written, since each lookup
 * sees only the names known by then.
 */
#include "processor/assembly/MergeRenumbering.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosName;
using objects::ZosObj;
using objects::ZosString;

MergeRenumbering::MergeRenumbering(const objects::ZosDoc& doc, Numbering numbering, std::uint32_t offset,
                                   std::uint32_t size)
    : doc_(doc), numbering_(numbering), offset_(offset), size_(size), incrementer_(offset) {}

objects::ZosObjectId MergeRenumbering::NewId(std::uint32_t number) const {
  if (numbering_ == Numbering::kKept) return {number, doc_.GetGeneration(number)};
  return {number + offset_, 0};
}

std::unique_ptr<ZosObj> MergeRenumbering::Modify(const ZosObj& object) {
  if (const auto* reference = object.As<objects::ZosRef>()) {
    // With size 50 and offset 100, a reference to 7 becomes 107, while one to 60 becomes null
    // instead of 160, a number that a later document may own.
    if (!Holds(reference->Number())) return std::make_unique<objects::ZosNull>();
    return numbering_ == Numbering::kKept ? nullptr : incrementer_.Modify(object);
  }
  if (const auto* dict = object.As<ZosDict>(); dict && (!names_.empty() || !strings_.empty())) {
    return RenamedDestination(*dict);
  }
  return nullptr;
}

// A link annotation or an outline item names its destination in Dest; a go-to action in D (ISO 32000-1,
// 12.3.2.3, 12.6.4.2). Other actions that carry a D name places in other files and keep their names.
std::unique_ptr<ZosObj> MergeRenumbering::RenamedDestination(const ZosDict& dict) const {
  // Dest decides alone when present; S and D are looked at only without it.
  const char* key = "Dest";
  const ZosObj* value = dict.Get(key);
  if (!value) {
    const auto* kind = dict.Get("S");
    if (!kind || !kind->Is<ZosName>() || kind->As<ZosName>()->Value() != "GoTo") return nullptr;
    key = "D";
    value = dict.Get(key);
    if (!value) return nullptr;
  }
  std::unique_ptr<ZosObj> renamed;
  // Names and strings have separate maps, as the same text may be renamed in one and kept in the
  // other.
  if (const auto* name = value->As<ZosName>()) {
    if (const auto found = names_.find(name->Value()); found != names_.end()) {
      renamed = std::make_unique<ZosName>(found->second);
    }
  } else if (const auto* string = value->As<ZosString>()) {
    if (const auto found = strings_.find(string->Bytes()); found != strings_.end()) {
      renamed = std::make_unique<ZosString>(found->second, string->IsHex());
    }
  }
  if (!renamed) return nullptr;
  // The source dictionary is const, so the new name goes into a clone.
  auto copy = dict.CloneDict();
  copy->Set(key, std::move(renamed));
  return copy;
}

}  // namespace zel::pivra::processor
