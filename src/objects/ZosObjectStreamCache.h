// Object streams (ISO 32000-1, 7.5.7), decoded once and kept while their members are read.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "objects/Limits.h"
#include "objects/ZosObj.h"

namespace zel::pivra::objects {

class ZosDoc;
class ZosNodePool;

class ZosObjectStream {
 public:
  // Decodes the stream and reads its N pairs of object number and offset, counted from First.
  static std::shared_ptr<const ZosObjectStream> Decode(ZosDoc* doc, const ZosStream& stream);
  // The same from the decoded data and the stream's N and First.
  static std::shared_ptr<const ZosObjectStream> FromData(std::string data, std::int64_t count, std::int64_t first);

  // The member with the number: the one at the index that the cross-reference data gives, or, where that
  // index names another object, the one that the stream's own list places under the number. An index field
  // too narrow for a stream of more than 65,536 members wraps, and the stream's list is what counts. Its
  // strings are not decrypted again: the stream as a whole was (ISO 32000-1, 7.6.1). Sets textBytes to the
  // length of the member's syntax.
  std::unique_ptr<ZosObj> Parse(std::uint32_t index, std::uint32_t number, ZosNodePool* pool,
                                std::size_t& textBytes) const;
  std::size_t Bytes() const { return data_.size() + members_.size() * (sizeof(Member) + sizeof(std::uint32_t)); }

 private:
  struct Member {
    std::uint32_t number = 0;
    std::size_t offset = 0;
  };
  // The index of the first member that carries the number, if any.
  std::optional<std::uint32_t> IndexOf(std::uint32_t number) const;

  std::string data_;
  std::size_t first_ = 0;
  std::vector<Member> members_;
  std::vector<std::uint32_t> byNumber_;  // member indices, ordered by number, then index
};

// Keeps the object streams used last, up to a total size, and the few used last whatever their size.
class ZosObjectStreamCache {
 public:
  explicit ZosObjectStreamCache(std::size_t budgetBytes = limits::kObjectStreamCacheBytes) : budget_(budgetBytes) {}
  using Loader = std::function<std::shared_ptr<const ZosObjectStream>()>;
  std::shared_ptr<const ZosObjectStream> Find(std::uint32_t number, const Loader& load);
  // Calls visit(number) for each stream kept.
  template <class Visit>
  void ForEach(const Visit& visit) const {
    for (const auto& entry : recent_) visit(entry.first);
  }
  // Forgets the streams whose numbers `keep` does not accept.
  template <class Keep>
  void KeepOnly(const Keep& keep) {
    for (auto it = recent_.begin(); it != recent_.end();) {
      if (keep(it->first)) {
        ++it;
      } else {
        bytes_ -= it->second->Bytes();
        it = recent_.erase(it);
      }
    }
  }

 private:
  std::list<std::pair<std::uint32_t, std::shared_ptr<const ZosObjectStream>>> recent_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
};

}  // namespace zel::pivra::objects
