/*
 * Turns a decoded object stream into a sorted index of its members, parses single members on
 * demand, and keeps recently used streams. Decode checks the dictionary and hands the data to
 * FromData, which validates the whole header, so Parse can slice the data by offset without
 * checking bounds again. Streams are shared as const, so one that the cache drops lives on while a
 * caller holds it.
 */
#include "objects/ZosObjectStreamCache.h"

#include <algorithm>
#include <numeric>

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
  // Keeps a resolved object alive while value points into it.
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
  return FromData(DecodeStructureStream(doc, stream, DecryptionMode::kDocument), count, first);
}

std::shared_ptr<const ZosObjectStream> ZosObjectStream::FromData(std::string data, std::int64_t count,
                                                                 std::int64_t first) {
  auto result = std::make_shared<ZosObjectStream>();
  result->data_ = std::move(data);
  // Each member takes up header bytes, so a count above the data size cannot be true; refusing it
  // here also bounds the reserve below.
  if (count < 0 || first < 0 || static_cast<std::uint64_t>(first) > result->data_.size() ||
      static_cast<std::uint64_t>(count) > result->data_.size()) {
    Invalid();
  }
  result->first_ = static_cast<std::size_t>(first);
  // The lexer sees just the bytes before First, so a count that is too high cannot take member
  // data for number and offset pairs.
  ZosLexer lexer(std::string_view(result->data_).substr(0, result->first_));
  result->members_.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    const ZosToken number = lexer.Next();
    const ZosToken offset = lexer.Next();
    // The offset is compared with what remains after First, not added to it, so a huge value
    // cannot overflow. An offset equal to the remainder passes and gives an empty member.
    if (number.kind != ZosTokenKind::kInteger || offset.kind != ZosTokenKind::kInteger || number.integer < 0 ||
        number.integer > limits::kMaxObjectNumber || offset.integer < 0 ||
        static_cast<std::uint64_t>(offset.integer) > result->data_.size() - result->first_) {
      Invalid();
    }
    result->members_.push_back({static_cast<std::uint32_t>(number.integer), static_cast<std::size_t>(offset.integer)});
  }
  result->byNumber_.resize(result->members_.size());
  std::iota(result->byNumber_.begin(), result->byNumber_.end(), std::uint32_t{0});
  const auto& members = result->members_;
  // Stability keeps equal numbers in index order, so the lower_bound in IndexOf lands on the first
  // of them.
  std::stable_sort(result->byNumber_.begin(), result->byNumber_.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return members[a].number < members[b].number; });
  return result;
}

std::optional<std::uint32_t> ZosObjectStream::IndexOf(std::uint32_t number) const {
  const auto found = std::lower_bound(byNumber_.begin(), byNumber_.end(), number,
                                      [&](std::uint32_t index, std::uint32_t n) { return members_[index].number < n; });
  if (found == byNumber_.end() || members_[*found].number != number) return std::nullopt;
  return *found;
}

std::unique_ptr<ZosObj> ZosObjectStream::Parse(std::uint32_t index, std::uint32_t number, ZosNodePool* pool,
                                               std::size_t& textBytes) const {
  // Stays 0 when the result is the null object made below.
  textBytes = 0;
  if (index >= members_.size() || members_[index].number != number) {
    const auto listed = IndexOf(number);
    // An index beyond N that no member's number makes good: the cross-reference data and the stream disagree.
    if (!listed && index >= members_.size()) Invalid();
    // The index is within the stream but the number is not listed: the object counts as null
    // rather than as an error.
    if (!listed) return ZosNodePool::Make<ZosNull>(pool);
    index = *listed;
  }
  const std::size_t start = first_ + members_[index].offset;
  // A member ends where the next begins. With First 20 and offsets 0 and 15, member 0 spans bytes
  // 20 to 35. The last member, or one whose successor has a smaller offset, runs to the end of the
  // data.
  const std::size_t end = index + 1 < members_.size() && members_[index + 1].offset >= members_[index].offset
                              ? first_ + members_[index + 1].offset
                              : data_.size();
  const std::string_view rest = std::string_view(data_).substr(start);
  ZosLexer lexer(rest.substr(0, end - start));
  ZosParser parser(lexer, nullptr, pool);
  try {
    auto object = parser.ParseObject();
    // An integer that white space ends may be the number of a reference whose generation and "R" lie beyond
    // a wrong offset of the next member. Read on into the next member it is still the integer unless "g R"
    // follows, which only a cut reference makes: no object begins with "R".
    const std::size_t after = lexer.Position();
    const bool mayGoOn = after < lexer.Text().size() && lexer::IsWhitespace(static_cast<unsigned char>(rest[after]));
    // The first result stands unless it is an integer followed by white space with data beyond the
    // assumed end. For a member cut to "12 " out of "12 0 R", the first parse gives 12 and the
    // second, over the rest, gives the reference.
    if (!object->Is<ZosInteger>() || !mayGoOn || end == data_.size()) {
      textBytes = after;
      return object;
    }
  } catch (const ZosTruncated&) {
    // The next member's offset may be wrong; the object may run on to the end of the data.
  }
  // Starts over from the member's first byte with a fresh lexer and parser, now without the end
  // taken from the next offset. If the syntax is still cut short, the stream is invalid.
  ZosLexer whole(rest);
  ZosParser again(whole, nullptr, pool);
  try {
    auto object = again.ParseObject();
    textBytes = whole.Position();
    return object;
  } catch (const ZosTruncated&) {
    Invalid();
  }
}

// Searches the list in order, with the stream used last at the front; a hit is spliced there
// without copying.
std::shared_ptr<const ZosObjectStream> ZosObjectStreamCache::Find(std::uint32_t number, const Loader& load) {
  for (auto it = recent_.begin(); it != recent_.end(); ++it) {
    if (it->first == number) {
      recent_.splice(recent_.begin(), recent_, it);
      return recent_.front().second;
    }
  }
  // Loads before touching the list or the total, so a loader that throws leaves the cache as it
  // was.
  auto stream = load();
  bytes_ += stream->Bytes();
  recent_.emplace_front(number, stream);
  // Both conditions must hold to evict: the minimum number of streams stays even over budget, and
  // more may stay while the total fits.
  while (recent_.size() > limits::kKeptObjectStreams && bytes_ > budget_) {
    bytes_ -= recent_.back().second->Bytes();
    recent_.pop_back();
  }
  return stream;
}

}  // namespace zel::pivra::objects
