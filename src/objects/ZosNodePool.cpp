#include "objects/ZosNodePool.h"

#include <new>

#ifdef PIVRA_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace zel::pivra::objects {

namespace {

// Under AddressSanitizer a node given back is made unreadable until it is taken again, so that a node
// used after its release is caught as it would be on the heap.
void MarkFree([[maybe_unused]] void* node, [[maybe_unused]] std::size_t bytes) {
#ifdef PIVRA_POOL_POISONS
  __asan_poison_memory_region(node, bytes);
#endif
}

void MarkTaken([[maybe_unused]] void* node, [[maybe_unused]] std::size_t bytes) {
#ifdef PIVRA_POOL_POISONS
  __asan_unpoison_memory_region(node, bytes);
#endif
}

}  // namespace

ZosNodePool::~ZosNodePool() {
  for (std::byte* block : blocks_) ::operator delete (block, std::align_val_t{kBlockBytes});
}

void* ZosNodePool::TakeSlowly(std::uint8_t sizeClass) {
  void* node = nullptr;
  if (FreeNode* const free = free_[sizeClass]) {
    MarkTaken(free, sizeClass * kGrain);
    free_[sizeClass] = free->next;
    node = free;
  } else {
    node = Carve(sizeClass * kGrain);
  }
  ++live_;
  return node;
}

void* ZosNodePool::Carve(std::size_t bytes) {
  static_assert(sizeof(BlockHeader) <= kHeaderBytes);
  if (static_cast<std::size_t>(end_ - next_) < bytes) {
    // Blocks are aligned to their size: a node's block is its address with the low bits cleared.
    auto* block = static_cast<std::byte*>(::operator new (kBlockBytes, std::align_val_t{kBlockBytes}));
    try {
      blocks_.push_back(block);
    } catch (...) {
      ::operator delete (block, std::align_val_t{kBlockBytes});
      throw;
    }
    new (block) BlockHeader{this};
    next_ = block + kHeaderBytes;
    end_ = block + kBlockBytes;
  }
  std::byte* node = next_;
  next_ += bytes;
  return node;
}

void ZosNodePool::GiveSlowly(void* node, std::uint8_t sizeClass) {
  free_[sizeClass] = new (node) FreeNode{free_[sizeClass]};
  MarkFree(node, sizeClass * kGrain);
  if (--live_ == 0 && closed_) delete this;
}

void* TakeChildList(ZosNodePool* pool, std::size_t bytes) {
  if (!pool || bytes == 0 || bytes > ZosNodePool::kLargestList) return ::operator new(bytes);
  return pool->Take(static_cast<std::uint8_t>((bytes + ZosNodePool::kGrain - 1) / ZosNodePool::kGrain));
}

void GiveChildList(ZosNodePool* pool, void* list, std::size_t bytes) {
  if (!pool || bytes == 0 || bytes > ZosNodePool::kLargestList) {
    ::operator delete(list);
    return;
  }
  pool->Give(list, static_cast<std::uint8_t>((bytes + ZosNodePool::kGrain - 1) / ZosNodePool::kGrain));
}

// Hands the control blocks of shared objects out of a pool: they fit its classes, and are given back like nodes.
template <class T>
class CountAllocator {
 public:
  using value_type = T;
  explicit CountAllocator(ZosNodePool* pool) : pool_(pool) {}
  template <class U>
  explicit(false) CountAllocator(const CountAllocator<U>& other) : pool_(other.pool_) {}

  T* allocate(std::size_t count) { return static_cast<T*>(pool_->Take(SizeClass(count))); }
  void deallocate(T* block, std::size_t count) { ZosNodePool::Return(block, SizeClass(count)); }
  friend bool operator==(const CountAllocator&, const CountAllocator&) = default;

 private:
  template <class U>
  friend class CountAllocator;

  static std::uint8_t SizeClass(std::size_t count) {
    static_assert(sizeof(T) < ZosNodePool::kClasses * ZosNodePool::kGrain);
    static_assert(alignof(T) <= ZosNodePool::kGrain);
    return static_cast<std::uint8_t>((count * sizeof(T) + ZosNodePool::kGrain - 1) / ZosNodePool::kGrain);
  }

  ZosNodePool* pool_;
};

ZosObjPtr ZosNodePool::Share(ZosNodePool* pool, std::unique_ptr<ZosObj> object) {
  if (!pool) return ZosObjPtr(std::move(object));
  // Should the count fail to be made, the shared pointer's constructor deletes the object.
  return ZosObjPtr(object.release(), std::default_delete<ZosObj>(), CountAllocator<ZosObj>(pool));
}

void ZosNodePool::Close() {
  closed_ = true;
  if (live_ == 0) delete this;
}

}  // namespace zel::pivra::objects
