// The PDF object model: the ten kinds of value of ISO 32000-1, 7.3.
//
// Objects form trees owned through std::unique_ptr. Indirect objects fetched from a document are shared,
// immutable trees (see ZosDoc); code that changes an object works on its own copy (Clone). Objects are
// written into a ZosSink (ZosSink.h), each child of a container through a ZosModifier (ZosModifier.h).
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/ZosException.h"

namespace zel::pivra::objects {

class ZosSink;
class ZosModifier;
class ZosStreamData;
class ZosNodePool;

// The lists of a container's children come from the pool that made the container (see ZosNodePool), so
// that reading and closing a document takes no heap memory for them; lists too long for the pool's sizes,
// and those of containers made elsewhere, come from the heap.
void* TakeChildList(ZosNodePool* pool, std::size_t bytes);
void GiveChildList(ZosNodePool* pool, void* list, std::size_t bytes);

template <class T>
class ZosChildAllocator {
 public:
  using value_type = T;
  explicit ZosChildAllocator(ZosNodePool* pool = nullptr) : pool_(pool) {}
  template <class U>
  explicit(false) ZosChildAllocator(const ZosChildAllocator<U>& other) : pool_(other.Pool()) {}

  T* allocate(std::size_t count) { return static_cast<T*>(TakeChildList(pool_, count * sizeof(T))); }
  void deallocate(T* list, std::size_t count) { GiveChildList(pool_, list, count * sizeof(T)); }
  ZosNodePool* Pool() const { return pool_; }
  friend bool operator==(const ZosChildAllocator&, const ZosChildAllocator&) = default;

 private:
  ZosNodePool* pool_;
};

// The kinds, numbered as the lexer reports them.
enum class ZosTokenType : std::uint8_t {
  kDictionary = 0,
  kNull = 1,
  kName = 2,
  kInteger = 3,
  kReal = 4,
  kStream = 5,
  kReference = 6,
  kArray = 7,
  kString = 8,
  kBoolean = 9,
};

// An indirect object's identity: number and generation.
struct ZosObjectId {
  std::uint32_t number = 0;
  std::uint16_t generation = 0;
  friend bool operator==(const ZosObjectId&, const ZosObjectId&) = default;
};

class ZosObj {
 public:
  class Exception : public ZosException {};
  class InvalidCosObject : public Exception {
   public:
    const char* Message() const noexcept override { return "Invalid COS object"; }
  };

  explicit ZosObj(ZosTokenType type) : type_(type) {}
  virtual ~ZosObj() = default;
  ZosObj(const ZosObj&) = delete;
  ZosObj& operator=(const ZosObj&) = delete;

  ZosTokenType Type() const { return type_; }

  // The object as a T (ZosDict, ZosName, ...), or null when it is of another kind.
  template <class T>
  const T* As() const {
    return type_ == T::kType ? static_cast<const T*>(this) : nullptr;
  }
  template <class T>
  T* As() {
    return type_ == T::kType ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  bool Is() const {
    return type_ == T::kType;
  }

  // Integers and reals as a number; nullopt-like false for anything else.
  bool GetNumber(double& value) const;

  virtual std::unique_ptr<ZosObj> Clone() const = 0;

  // Writes the object in PDF syntax. Containers pass each child through the modifier first.
  virtual void Write(ZosSink& sink, ZosModifier& modifier) const = 0;
  void Write(ZosSink& sink) const;

  // A node that a document's pool made goes back to the pool (see ZosNodePool), any other to the heap.
  // The three are out of line, so that the compiler pairs them with each other and not with the global ones.
  static void* operator new(std::size_t bytes);
  static void operator delete(ZosObj* object, std::destroying_delete_t);
  // Frees the memory of a node whose constructor failed.
  static void operator delete(void* memory);

 private:
  friend class ZosNodePool;

  ZosTokenType type_;
  std::uint8_t poolClass_ = 0;  // the node's size class in its pool; 0 for a node on the heap
};

using ZosObjPtr = std::shared_ptr<const ZosObj>;

class ZosNull final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kNull;
  ZosNull() : ZosObj(kType) {}
  std::unique_ptr<ZosObj> Clone() const override { return std::make_unique<ZosNull>(); }
  void Write(ZosSink& sink, ZosModifier& modifier) const override;
};

class ZosBoolean final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kBoolean;
  explicit ZosBoolean(bool value) : ZosObj(kType), value_(value) {}
  bool Value() const { return value_; }
  std::unique_ptr<ZosObj> Clone() const override { return std::make_unique<ZosBoolean>(value_); }
  void Write(ZosSink& sink, ZosModifier& modifier) const override;

 private:
  bool value_;
};

class ZosInteger final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kInteger;
  explicit ZosInteger(std::int64_t value) : ZosObj(kType), value_(value) {}
  std::int64_t Value() const { return value_; }
  std::unique_ptr<ZosObj> Clone() const override { return std::make_unique<ZosInteger>(value_); }
  void Write(ZosSink& sink, ZosModifier& modifier) const override;

 private:
  std::int64_t value_;
};

// A real number. It is written back with its value intact: values that four decimals hold exactly are
// written in that short form, others with as many digits as they need.
class ZosFixed final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kReal;
  explicit ZosFixed(double value) : ZosObj(kType), value_(value) {}
  double Value() const { return value_; }
  std::unique_ptr<ZosObj> Clone() const override { return std::make_unique<ZosFixed>(value_); }
  void Write(ZosSink& sink, ZosModifier& modifier) const override;

 private:
  double value_;
};

// A name, held decoded (without the slash, "#xx" escapes resolved).
class ZosName final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kName;
  explicit ZosName(std::string value) : ZosObj(kType), value_(std::move(value)) {}
  const std::string& Value() const& { return value_; }
  const std::string& Value() const&& = delete;
  bool operator==(std::string_view other) const { return value_ == other; }
  std::unique_ptr<ZosObj> Clone() const override { return std::make_unique<ZosName>(value_); }
  void Write(ZosSink& sink, ZosModifier& modifier) const override;

 private:
  std::string value_;
};

// A string, held as its bytes (decrypted when it came from an encrypted document). The hex flag keeps
// the form in which it was written.
class ZosString final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kString;
  explicit ZosString(std::string bytes, bool hex = false) : ZosObj(kType), bytes_(std::move(bytes)), hex_(hex) {}
  const std::string& Bytes() const& { return bytes_; }
  const std::string& Bytes() const&& = delete;
  bool IsHex() const { return hex_; }
  void SetBytes(std::string bytes) { bytes_ = std::move(bytes); }
  std::unique_ptr<ZosObj> Clone() const override { return std::make_unique<ZosString>(bytes_, hex_); }
  void Write(ZosSink& sink, ZosModifier& modifier) const override;

 private:
  std::string bytes_;
  bool hex_;
};

class ZosRef final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kReference;
  explicit ZosRef(ZosObjectId id) : ZosObj(kType), id_(id) {}
  ZosRef(std::uint32_t number, std::uint16_t generation) : ZosRef(ZosObjectId{number, generation}) {}
  ZosObjectId Id() const { return id_; }
  std::uint32_t Number() const { return id_.number; }
  std::uint16_t Generation() const { return id_.generation; }
  std::unique_ptr<ZosObj> Clone() const override { return std::make_unique<ZosRef>(id_); }
  void Write(ZosSink& sink, ZosModifier& modifier) const override;

 private:
  ZosObjectId id_;
};

class ZosArray final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kArray;
  ZosArray() : ZosObj(kType) {}
  // An array whose list of elements comes from the pool.
  explicit ZosArray(ZosNodePool* pool) : ZosObj(kType), items_(ZosChildAllocator<std::unique_ptr<ZosObj>>(pool)) {}

  std::size_t GetCount() const { return items_.size(); }
  // The element at the index, unresolved, or null when the index is out of range.
  const ZosObj* Get(std::size_t index) const& { return index < items_.size() ? items_[index].get() : nullptr; }
  const ZosObj* Get(std::size_t index) const&& = delete;
  std::span<const std::unique_ptr<ZosObj>> Items() const& { return items_; }
  std::span<const std::unique_ptr<ZosObj>> Items() const&& = delete;

  void Append(std::unique_ptr<ZosObj> item) { items_.push_back(std::move(item)); }
  void Insert(std::size_t index, std::unique_ptr<ZosObj> item);
  void Set(std::size_t index, std::unique_ptr<ZosObj> item) { items_.at(index) = std::move(item); }
  void Remove(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  void Reserve(std::size_t count) { items_.reserve(count); }

  std::unique_ptr<ZosObj> Clone() const override;
  void Write(ZosSink& sink, ZosModifier& modifier) const override;

 private:
  std::vector<std::unique_ptr<ZosObj>, ZosChildAllocator<std::unique_ptr<ZosObj>>> items_;
};

// A dictionary keeps its entries in their order in the file; keys are unique.
class ZosDict : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kDictionary;
  using Entry = std::pair<std::string, std::unique_ptr<ZosObj>>;

  ZosDict() : ZosObj(kType) {}
  // A dictionary whose list of entries comes from the pool.
  explicit ZosDict(ZosNodePool* pool) : ZosObj(kType), entries_(ZosChildAllocator<Entry>(pool)) {}

  // The value of the key, unresolved, or null when absent. Keys compare byte by byte.
  const ZosObj* Get(std::string_view key) const&;
  const ZosObj* Get(std::string_view key) const&& = delete;
  ZosObj* Get(std::string_view key) &;
  bool Has(std::string_view key) const { return Get(key) != nullptr; }
  std::span<const Entry> Entries() const& { return entries_; }
  std::span<const Entry> Entries() const&& = delete;
  std::size_t GetCount() const { return entries_.size(); }

  // Sets the key, replacing an earlier value in its place, or appending.
  void Set(std::string_view key, std::unique_ptr<ZosObj> value);
  bool Remove(std::string_view key);
  // Appends without looking for the key; for parsers that have checked already.
  void AppendUnchecked(std::string key, std::unique_ptr<ZosObj> value) {
    entries_.emplace_back(std::move(key), std::move(value));
  }
  void Reserve(std::size_t count) { entries_.reserve(count); }

  std::unique_ptr<ZosObj> Clone() const override;
  std::unique_ptr<ZosDict> CloneDict() const;
  void Write(ZosSink& sink, ZosModifier& modifier) const override;
  // The entries alone, as written inside "<<" and ">>".
  void WriteEntries(ZosSink& sink, ZosModifier& modifier) const;

 protected:
  explicit ZosDict(ZosTokenType type) : ZosObj(type) {}

 private:
  std::vector<Entry, ZosChildAllocator<Entry>> entries_;
};

// A stream: its dictionary and its data (see ZosStreamData for where the bytes live).
class ZosStream final : public ZosObj {
 public:
  static constexpr ZosTokenType kType = ZosTokenType::kStream;
  class UnknownFilter : public ZosException {
   public:
    explicit UnknownFilter(std::string_view name) : message_("Unknown filter " + std::string(name)) {}
    const char* Message() const noexcept override { return message_.c_str(); }

   private:
    std::string message_;
  };
  class UnknownPredictor : public ZosException {
   public:
    explicit UnknownPredictor(long predictor) : message_("Unknown Predictor " + std::to_string(predictor)) {}
    const char* Message() const noexcept override { return message_.c_str(); }

   private:
    std::string message_;
  };

  ZosStream(std::unique_ptr<ZosDict> dict, std::shared_ptr<const ZosStreamData> data);
  ZosStream(const ZosStream&) = delete;
  ZosStream& operator=(const ZosStream&) = delete;
  ~ZosStream() override;

  const ZosDict& Dict() const& { return *dict_; }
  const ZosDict& Dict() const&& = delete;
  ZosDict& Dict() & { return *dict_; }
  const ZosStreamData& Data() const& { return *data_; }
  const ZosStreamData& Data() const&& = delete;
  std::shared_ptr<const ZosStreamData> SharedData() const { return data_; }
  void SetData(std::shared_ptr<const ZosStreamData> data) { data_ = std::move(data); }

  std::unique_ptr<ZosObj> Clone() const override;
  // Writes the dictionary as it stands and the raw data; callers that change the data keep the
  // dictionary's Length and Filter fitting.
  void Write(ZosSink& sink, ZosModifier& modifier) const override;

 private:
  std::unique_ptr<ZosDict> dict_;
  std::shared_ptr<const ZosStreamData> data_;
};

}  // namespace zel::pivra::objects
