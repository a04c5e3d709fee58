// A counted handle on an object of an open document: it keeps the document open, follows references
// when it hands out children, and answers questions about its object without ever throwing for an
// object of another kind (it gives an empty handle, 0, false or an empty text instead).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "objects/ZosDocIndex.h"

namespace zel::pivra::objects {

// The kinds a handle reports. None covers an empty handle, null and an unresolved reference.
enum class ZosObjType { kNone = 0, kInteger, kReal, kBoolean, kName, kString, kDict, kArray, kStream };

class ZosHandle {
 public:
  ZosHandle() = default;
  ZosHandle(std::shared_ptr<ZosDocIndex> index, ZosObjPtr object, std::uint32_t number = 0)
      : index_(std::move(index)), object_(std::move(object)), number_(number) {}

  static ZosHandle Catalog(const std::shared_ptr<ZosDocIndex>& index) { return {index, index->Catalog()}; }
  static ZosHandle Info(const std::shared_ptr<ZosDocIndex>& index) { return {index, index->Info()}; }
  static ZosHandle Page(const std::shared_ptr<ZosDocIndex>& index, std::size_t i);

  bool IsEmpty() const { return !object_; }
  const ZosObj* Object() const& { return object_.get(); }
  const ZosObj* Object() const&& = delete;
  const std::shared_ptr<ZosDocIndex>& Index() const& { return index_; }
  const std::shared_ptr<ZosDocIndex>& Index() const&& = delete;

  ZosObjType Type() const;
  bool Boolean() const;
  double Number() const;
  // An integer, or a real cut toward zero; 0 for anything else.
  std::int32_t Integer() const;
  // A name's text as a copy (most fit in the string's own buffer): a view would die with the handle, which
  // its holder may replace while it keeps the view.
  std::string Name() const;
  // A string's bytes (decrypted); empty for anything else.
  std::string StringData() const;
  // A stream's decoded data; empty for anything else. Decoding failures pass as exceptions.
  std::string StreamData() const;

  std::size_t ElementCount() const;
  ZosHandle Element(std::size_t i) const;
  ZosHandle Value(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  // A stream's dictionary; empty for anything else.
  ZosHandle StreamDict() const;
  // Arrays: (element, empty); dictionaries: (key as a name, value); streams: (dictionary, empty) once.
  bool ForEachChild(const std::function<bool(const ZosHandle&, const ZosHandle&)>& visit) const;

  // True for two handles on one object (both empty included).
  friend bool ZosIsSameObject(const ZosHandle& a, const ZosHandle& b);

 private:
  ZosHandle Child(const ZosObj* value) const;

  std::shared_ptr<ZosDocIndex> index_;
  ZosObjPtr object_;
  std::uint32_t number_ = 0;  // the indirect object's number, when the handle is on one
};

// An entry of a page or its nearest ancestor that has it (ISO 32000-1, 7.7.3.4).
ZosHandle FindInheritedValue(const ZosHandle& page, std::string_view key);

// An integer or a real (ISO 32000-1, 7.3.3).
inline bool IsNumber(const ZosHandle& value) {
  return value.Type() == ZosObjType::kInteger || value.Type() == ZosObjType::kReal;
}

}  // namespace zel::pivra::objects
