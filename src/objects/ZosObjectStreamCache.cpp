#include "objects/ZosObjectStreamCache.h"

#include "objects/Limits.h"
#include "objects/ZosDoc.h"
#include "objects/ZosNodePool.h"
#include "objects/ZosParser.h"
#include "objects/ZosStreamDecoder.h"

namespace zel::pivra::objects {

namespace {

[[noreturn]] void Invalid() { throw ZosDoc::InvalidPDFFile(); }

std::int64_t IntegerEntry(ZosDoc* doc, const ZosStream& stream, std::string_view key) {
  const ZosObj* value = stream.Dict().Get(key);
  ZosObjPtr resolved;
  if (value && value->Is<ZosRef>()) {
    resolved = doc->Resolve(nullptr, value);
    value = resolved.get();
  }
  const auto* integer = value ? value->As<ZosInteger>() : nullptr;
  if (!integer) Invalid();
  return integer->Value();
}

}  // namespace

std::shared_ptr<const ZosObjectStream> ZosObjectStream::Decode(ZosDoc* doc, const ZosStream& stream) {
  const auto* type = stream.Dict().Get("Type");
  if (!type || !type->Is<ZosName>() || type->As<ZosName>()->Value() != "ObjStm") Invalid();
  const std::int64_t count = IntegerEntry(doc, stream, "N");
  const std::int64_t first = IntegerEntry(doc, stream, "First");
  auto result = std::make_shared<ZosObjectStream>();
  result->data_ = DecodeStreamData(doc, stream);
  if (count < 0 || first < 0 || static_cast<std::uint64_t>(first) > result->data_.size() ||
      static_cast<std::uint64_t>(count) > result->data_.size()) {
    Invalid();
  }
  result->first_ = static_cast<std::size_t>(first);
  ZosLexer lexer(std::string_view(result->data_).substr(0, result->first_));
  result->members_.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    const ZosToken number = lexer.Next();
    const ZosToken offset = lexer.Next();
    if (number.kind != ZosTokenKind::kInteger || offset.kind != ZosTokenKind::kInteger || number.integer < 0 ||
        number.integer > limits::kMaxObjectNumber || offset.integer < 0 ||
        static_cast<std::uint64_t>(offset.integer) > result->data_.size() - result->first_) {
      Invalid();
    }
    result->members_.emplace_back(static_cast<std::uint32_t>(number.integer), static_cast<std::size_t>(offset.integer));
  }
  return result;
}

std::unique_ptr<ZosObj> ZosObjectStream::Parse(std::uint32_t index, std::uint32_t number, ZosNodePool* pool) const {
  // An index beyond N names no member: the cross-reference data and the stream disagree.
  if (index >= members_.size()) Invalid();
  if (members_[index].first != number) return ZosNodePool::Make<ZosNull>(pool);
  const std::size_t start = first_ + members_[index].second;
  const std::size_t end = index + 1 < members_.size() && members_[index + 1].second >= members_[index].second
                              ? first_ + members_[index + 1].second
                              : data_.size();
  ZosLexer lexer(std::string_view(data_).substr(start, end - start));
  ZosParser parser(lexer, nullptr, pool);
  try {
    return parser.ParseObject();
  } catch (const ZosTruncated&) {
    // The next member's offset may be wrong; the object may run on to the end of the data.
    ZosLexer rest(std::string_view(data_).substr(start));
    ZosParser again(rest, nullptr, pool);
    try {
      return again.ParseObject();
    } catch (const ZosTruncated&) {
      Invalid();
    }
  }
}

std::shared_ptr<const ZosObjectStream> ZosObjectStreamCache::Find(std::uint32_t number, const Loader& load) {
  for (auto it = recent_.begin(); it != recent_.end(); ++it) {
    if (it->first == number) {
      recent_.splice(recent_.begin(), recent_, it);
      return recent_.front().second;
    }
  }
  auto stream = load();
  bytes_ += stream->Bytes();
  recent_.emplace_front(number, stream);
  while (recent_.size() > 1 && bytes_ > limits::kObjectStreamCacheBytes) {
    bytes_ -= recent_.back().second->Bytes();
    recent_.pop_back();
  }
  return stream;
}

}  // namespace zel::pivra::objects
