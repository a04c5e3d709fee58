// Object streams (ISO 32000-1, 7.5.7), decoded once and kept while their members are read.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/ZosObj.h"

namespace zel::pivra::objects {

class ZosDoc;
class ZosNodePool;

class ZosObjectStream {
 public:
  // Decodes the stream and reads its N pairs of object number and offset, counted from First.
  static std::shared_ptr<const ZosObjectStream> Decode(ZosDoc* doc, const ZosStream& stream);

  // The member at the index, which must carry the number. Its strings are not decrypted again: the
  // stream as a whole was (ISO 32000-1, 7.6.1).
  std::unique_ptr<ZosObj> Parse(std::uint32_t index, std::uint32_t number, ZosNodePool* pool) const;
  std::size_t Bytes() const { return data_.size(); }

 private:
  std::string data_;
  std::size_t first_ = 0;
  std::vector<std::pair<std::uint32_t, std::size_t>> members_;
};

// Keeps the most recently used object streams, up to a total size.
class ZosObjectStreamCache {
 public:
  using Loader = std::function<std::shared_ptr<const ZosObjectStream>()>;
  std::shared_ptr<const ZosObjectStream> Find(std::uint32_t number, const Loader& load);

 private:
  std::list<std::pair<std::uint32_t, std::shared_ptr<const ZosObjectStream>>> recent_;
  std::size_t bytes_ = 0;
};

}  // namespace zel::pivra::objects
