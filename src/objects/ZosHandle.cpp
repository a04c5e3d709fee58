/*
 * Answers questions about one object by asking it for the wanted kind and falling back to an empty
 * result when it is another kind. Element, Value and ForEachChild pass what they find through
 * Child, which resolves references and hands on the same index, so a walk from a page stays within
 * one document. The object number picked up there is what ZosIsSameObject compares later.
 */
#include "objects/ZosHandle.h"

#include <cmath>

#include "objects/Limits.h"
#include "objects/ZosStreamDecoder.h"

namespace zel::pivra::objects {

// The page's object number goes along, so that this handle compares equal to one reached through a
// reference to the same page.
ZosHandle ZosHandle::Page(const std::shared_ptr<ZosDocIndex>& index, std::size_t i) {
  const auto& page = index->Pages().at(i);
  return {index, page.dict, page.number};
}

ZosObjType ZosHandle::Type() const {
  if (!object_) return ZosObjType::kNone;
  switch (object_->Type()) {
    case ZosTokenType::kInteger:
      return ZosObjType::kInteger;
    case ZosTokenType::kReal:
      return ZosObjType::kReal;
    case ZosTokenType::kBoolean:
      return ZosObjType::kBoolean;
    case ZosTokenType::kName:
      return ZosObjType::kName;
    case ZosTokenType::kString:
      return ZosObjType::kString;
    case ZosTokenType::kDictionary:
      return ZosObjType::kDict;
    case ZosTokenType::kArray:
      return ZosObjType::kArray;
    case ZosTokenType::kStream:
      return ZosObjType::kStream;
    default:
      return ZosObjType::kNone;
  }
}

bool ZosHandle::Boolean() const {
  const auto* value = object_ ? object_->As<ZosBoolean>() : nullptr;
  return value && value->Value();
}

double ZosHandle::Number() const {
  double value = 0;
  return object_ && object_->GetNumber(value) ? value : 0.0;
}

std::int32_t ZosHandle::Integer() const {
  const double value = std::trunc(Number());
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0. The
  // cast below would be undefined for a value out of range: 3000000000 gives 0, while -2.7 was
  // already cut to -2 and passes.
  if (!(value > INT32_MIN && value < INT32_MAX)) return 0;
  return static_cast<std::int32_t>(value);
}

std::string ZosHandle::Name() const {
  const auto* name = object_ ? object_->As<ZosName>() : nullptr;
  return name ? name->Value() : std::string();
}

std::string ZosHandle::StringData() const {
  const auto* string = object_ ? object_->As<ZosString>() : nullptr;
  return string ? string->Bytes() : std::string();
}

std::string ZosHandle::StreamData() const {
  const auto* stream = object_ ? object_->As<ZosStream>() : nullptr;
  return stream ? DecodeStreamData(&index_->Doc(), *stream) : std::string();
}

ZosHandle ZosHandle::Child(const ZosObj* value) const {
  if (!value) return {};
  const auto* reference = value->As<ZosRef>();
  // The number comes from the reference itself, before resolving; a direct value gets 0 and is
  // then told apart by its address.
  return {index_, index_->Doc().Resolve(object_, value), reference ? reference->Number() : 0};
}

std::size_t ZosHandle::ElementCount() const {
  const auto* array = object_ ? object_->As<ZosArray>() : nullptr;
  return array ? array->GetCount() : 0;
}

ZosHandle ZosHandle::Element(std::size_t i) const {
  const auto* array = object_ ? object_->As<ZosArray>() : nullptr;
  return array ? Child(array->Get(i)) : ZosHandle();
}

ZosHandle ZosHandle::Value(std::string_view key) const {
  const auto* dict = object_ ? object_->As<ZosDict>() : nullptr;
  return dict ? Child(dict->Get(key)) : ZosHandle();
}

bool ZosHandle::HasKey(std::string_view key) const {
  const auto* dict = object_ ? object_->As<ZosDict>() : nullptr;
  return dict && dict->Has(key);
}

ZosHandle ZosHandle::StreamDict() const {
  const auto* stream = object_ ? object_->As<ZosStream>() : nullptr;
  if (!stream) return {};
  // The pointer shares ownership of the whole stream but points at the dictionary inside it, so
  // the dictionary outlives the stream's own handle. No number is passed, or this handle would
  // compare equal to the stream.
  return {index_, ZosObjPtr(object_, &stream->Dict())};
}

// False means that the visitor stopped the walk; an object without children gives true.
bool ZosHandle::ForEachChild(const std::function<bool(const ZosHandle&, const ZosHandle&)>& visit) const {
  if (!object_) return true;
  if (const auto* array = object_->As<ZosArray>()) {
    for (const auto& item : array->Items()) {
      if (!visit(Child(item.get()), {})) return false;
    }
  } else if (const auto* dict = object_->As<ZosDict>()) {
    for (const auto& [key, value] : dict->Entries()) {
      if (!visit({index_, std::make_shared<const ZosName>(key)}, Child(value.get()))) return false;
    }
  } else if (object_->Is<ZosStream>()) {
    return visit(StreamDict(), {});
  }
  return true;
}

bool ZosIsSameObject(const ZosHandle& a, const ZosHandle& b) {
  if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
  if (a.index_ != b.index_) return false;
  // A number on either side decides, without a look at the addresses; two direct objects, both 0,
  // go on to the pointer comparison.
  if (a.number_ != 0 || b.number_ != 0) return a.number_ == b.number_;
  return a.object_ == b.object_;
}

ZosHandle FindInheritedValue(const ZosHandle& page, std::string_view key) {
  ZosHandle node = page;
  // A missing parent gives an empty handle, whose type ends the loop; the depth limit ends it when
  // parents form a cycle.
  for (int depth = 0; node.Type() == ZosObjType::kDict && depth <= limits::kMaxTreeDepth; ++depth) {
    if (node.HasKey(key)) return node.Value(key);
    node = node.Value("Parent");
  }
  return {};
}

}  // namespace zel::pivra::objects
