// Memory for the nodes that the parser makes of one document's objects.
//
// A document is read as tens of thousands of small nodes that mostly live as long as the document does.
// Taking each from the heap and giving it back took about a quarter of the work of rewriting a file, so a
// document's nodes come from blocks of its own and go back to free lists there, one for each size. A node
// may outlive its document (a handle kept past the close): the pool then stays until its last node is gone.
// The lists of children of the pool's arrays and dictionaries come from it too, up to a size.
//
// A document and everything read from it belong to one thread at a time, so the pool takes no locks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "objects/ZosObj.h"

#if defined(__SANITIZE_ADDRESS__)
#define PIVRA_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIVRA_POOL_POISONS 1
#endif
#endif

namespace zel::pivra::objects {

class ZosNodePool {
 public:
  // Hands the pool to its document, which closes it through the deleter.
  struct Closer {
    void operator()(ZosNodePool* pool) const { pool->Close(); }
  };
  using Handle = std::unique_ptr<ZosNodePool, Closer>;
  static Handle Open() { return Handle(new ZosNodePool); }

  ZosNodePool(const ZosNodePool&) = delete;
  ZosNodePool& operator=(const ZosNodePool&) = delete;

  // A node of the pool, or of the heap when there is no pool.
  template <class T, class... Args>
  static std::unique_ptr<ZosObj> Make(ZosNodePool* pool, Args&&... args) {
    static_assert(sizeof(T) % kGrain == 0 && sizeof(T) / kGrain < kClasses && alignof(T) <= kGrain);
    if (!pool) return std::make_unique<T>(std::forward<Args>(args)...);
    constexpr auto sizeClass = static_cast<std::uint8_t>(sizeof(T) / kGrain);
    void* place = pool->Take(sizeClass);
    T* node = nullptr;
    try {
      node = ::new (place) T(std::forward<Args>(args)...);
    } catch (...) {
      pool->Give(place, sizeClass);
      throw;
    }
    node->poolClass_ = sizeClass;
    return std::unique_ptr<ZosObj>(node);
  }

  // Takes back a node whose destructor has run; ZosObj's operator delete calls it. Blocks are aligned to
  // their size and start with the pool that owns them, so a node finds its way back from its address.
  static void Return(void* node, std::uint8_t sizeClass) {
    auto* const byte = static_cast<std::byte*>(node);
    std::byte* const block = byte - (reinterpret_cast<std::uintptr_t>(node) & (kBlockBytes - 1));
    std::launder(reinterpret_cast<BlockHeader*>(block))->pool->Give(node, sizeClass);
  }

  // Shares an object, the shared count taken from the pool as well: a document shares every object it reads.
  static ZosObjPtr Share(ZosNodePool* pool, std::unique_ptr<ZosObj> object);

 private:
  template <class T>
  friend class CountAllocator;
  friend void* TakeChildList(ZosNodePool* pool, std::size_t bytes);
  friend void GiveChildList(ZosNodePool* pool, void* list, std::size_t bytes);

  static constexpr std::size_t kGrain = 8;
  // Nodes take up to 64 bytes; lists of children up to this, which holds 25 dictionary entries or 128
  // array elements: nearly every container of a real file.
  static constexpr std::size_t kLargestList = 1024;
  static constexpr std::size_t kClasses = kLargestList / kGrain + 1;
  static constexpr std::size_t kBlockBytes = std::size_t{32} * 1024;

  ZosNodePool() = default;
  ~ZosNodePool();

  // A node is taken and given back for every value that a document reads, so the common cases are inline:
  // a node from the free list or the newest block, a node back on its list. Under AddressSanitizer every
  // node goes through the out-of-line paths, which mark free nodes unreadable.
  void* Take(std::uint8_t sizeClass) {
#ifndef PIVRA_POOL_POISONS
    if (FreeNode* const free = free_[sizeClass]) {
      free_[sizeClass] = free->next;
      ++live_;
      return free;
    }
    if (const std::size_t bytes = sizeClass * kGrain; static_cast<std::size_t>(end_ - next_) >= bytes) {
      std::byte* const node = next_;
      next_ += bytes;
      ++live_;
      return node;
    }
#endif
    return TakeSlowly(sizeClass);
  }
  void Give(void* node, std::uint8_t sizeClass) {
#ifndef PIVRA_POOL_POISONS
    if (live_ > 1 || !closed_) {
      free_[sizeClass] = ::new (node) FreeNode{free_[sizeClass]};
      --live_;
      return;
    }
#endif
    GiveSlowly(node, sizeClass);
  }
  void* TakeSlowly(std::uint8_t sizeClass);
  void GiveSlowly(void* node, std::uint8_t sizeClass);
  void* Carve(std::size_t bytes);
  // The document is closing: the pool goes now, or with its last node.
  void Close();

  struct FreeNode {
    FreeNode* next;
  };
  struct BlockHeader {
    ZosNodePool* pool;
  };
  static constexpr std::size_t kHeaderBytes = 16;
  std::array<FreeNode*, kClasses> free_{};
  std::vector<std::byte*> blocks_;
  std::byte* next_ = nullptr;  // the unused rest of the newest block
  std::byte* end_ = nullptr;
  std::size_t live_ = 0;  // nodes taken and not given back
  bool closed_ = false;
};

}  // namespace zel::pivra::objects
