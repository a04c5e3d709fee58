#include "objects/ZosParser.h"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "objects/Limits.h"
#include "objects/ZosNodePool.h"

namespace zel::pivra::objects {

namespace {

// A container being filled: where its children begin in the lists of values and of keys, and for a
// dictionary the key that waits for its value.
struct Open {
  std::size_t first = 0;
  std::size_t firstKey = 0;
  std::string key;
  bool dict = false;
  bool hasKey = false;
};

constexpr std::size_t kLinearKeyCheck = 32;

[[noreturn]] void Fail(const ZosToken& token) {
  if (token.cut || token.kind == ZosTokenKind::kEnd) throw ZosTruncated();
  throw ZosObj::InvalidCosObject();
}

bool IsKeyword(const ZosToken& token, std::string_view word) {
  return token.kind == ZosTokenKind::kKeyword && token.text == word;
}

using Values = std::pmr::vector<std::unique_ptr<ZosObj>>;
using Keys = std::pmr::vector<std::string>;

// The values from `first` on, moved into an array and taken off the list.
std::unique_ptr<ZosObj> MakeArray(ZosNodePool* pool, Values& values, std::size_t first) {
  auto node = ZosNodePool::Make<ZosArray>(pool);
  auto* array = node->As<ZosArray>();
  array->Reserve(values.size() - first);
  for (auto item = values.begin() + static_cast<std::ptrdiff_t>(first); item != values.end(); ++item) {
    array->Append(std::move(*item));
  }
  values.resize(first);
  return node;
}

// The entries from `first` on, moved into a dictionary and taken off the list. ISO 32000-1 leaves repeated
// keys undefined; the first one is kept, as lookups would find it.
std::unique_ptr<ZosObj> MakeDict(ZosNodePool* pool, Keys& keys, Values& values, std::size_t firstKey,
                                 std::size_t first) {
  auto node = ZosNodePool::Make<ZosDict>(pool);
  auto* dict = node->As<ZosDict>();
  const std::size_t count = values.size() - first;
  dict->Reserve(count);
  std::unordered_set<std::string_view> seen;  // used for large dictionaries only
  for (std::size_t i = 0; i < count; ++i) {
    std::string& key = keys[firstKey + i];
    if (count <= kLinearKeyCheck ? dict->Has(key) : seen.contains(key)) continue;
    dict->AppendUnchecked(std::move(key), std::move(values[first + i]));
    // The key as the dictionary holds it: its entries were reserved, so they stay where they are.
    if (count > kLinearKeyCheck) seen.insert(dict->Entries().back().first);
  }
  keys.resize(firstKey);
  values.resize(first);
  return node;
}

}  // namespace

// The tokens that the test for a reference read beyond an integer and did not take: the parse takes them
// next, so that a run of numbers is read once and not three times, and when the object ends the lexer goes
// back to the first of them, where the object's text ends.
class ZosParser::Lookahead {
 public:
  explicit Lookahead(ZosLexer& lexer) : lexer_(lexer) {}
  Lookahead(const Lookahead&) = delete;
  Lookahead& operator=(const Lookahead&) = delete;
  ~Lookahead() = default;

  ZosToken Next() {
    if (count_ == 0) return lexer_.Next();
    const ZosToken token = ahead_[0].token;
    Drop(1);
    return token;
  }
  // The token `index` places ahead (0 or 1), read when it has not been yet.
  const ZosToken& Peek(std::size_t index) {
    while (count_ <= index) {
      ahead_[count_].before = lexer_.Position();
      ahead_[count_].token = lexer_.Next();
      ++count_;
    }
    return ahead_[index].token;
  }
  void Drop(std::size_t taken) {
    for (std::size_t i = taken; i < count_; ++i) ahead_[i - taken] = ahead_[i];
    count_ -= taken;
  }
  // Puts the lexer where the parse stands: before the tokens read ahead.
  void Return() {
    if (count_ != 0) lexer_.SetPosition(ahead_[0].before);
    count_ = 0;
  }

 private:
  struct Ahead {
    ZosToken token;
    std::size_t before = 0;  // the lexer's position before the token
  };
  ZosLexer& lexer_;
  std::array<Ahead, 2> ahead_{};
  std::size_t count_ = 0;
};

std::optional<std::uint16_t> ZosParser::FollowsReference(Lookahead& ahead) {
  const ZosToken& generation = ahead.Peek(0);
  if (generation.kind == ZosTokenKind::kInteger && !generation.cut) {
    // "n g" at the end of a window may be a reference whose "R" lies beyond it.
    const ZosToken& r = ahead.Peek(1);
    if (r.cut && (r.kind == ZosTokenKind::kEnd || r.text == "R")) throw ZosTruncated();
    if (IsKeyword(r, "R") && generation.integer >= 0 && generation.integer <= 65535) {
      const auto number = static_cast<std::uint16_t>(generation.integer);
      ahead.Drop(2);
      return number;
    }
  } else if (generation.kind == ZosTokenKind::kInteger && generation.cut) {
    throw ZosTruncated();
  }
  return std::nullopt;
}

std::unique_ptr<ZosObj> ZosParser::FromToken(const ZosToken& token, Lookahead& ahead) {
  switch (token.kind) {
    case ZosTokenKind::kInteger: {
      if (token.cut) throw ZosTruncated();
      if (token.integer >= 0 && token.integer <= UINT32_MAX) {
        if (const auto generation = FollowsReference(ahead)) {
          return ZosNodePool::Make<ZosRef>(pool_, static_cast<std::uint32_t>(token.integer), *generation);
        }
      }
      return ZosNodePool::Make<ZosInteger>(pool_, token.integer);
    }
    case ZosTokenKind::kReal:
      if (token.cut) throw ZosTruncated();
      return ZosNodePool::Make<ZosFixed>(pool_, token.real);
    case ZosTokenKind::kName:
      if (token.cut) throw ZosTruncated();
      return ZosNodePool::Make<ZosName>(pool_, lexer::DecodeName(token.text));
    case ZosTokenKind::kLiteralString:
    case ZosTokenKind::kHexString: {
      if (token.cut) throw ZosTruncated();
      const bool hex = token.kind == ZosTokenKind::kHexString;
      std::string bytes = hex ? lexer::DecodeHexString(token.text) : lexer::DecodeLiteralString(token.text);
      if (strings_) strings_->Apply(bytes);
      return ZosNodePool::Make<ZosString>(pool_, std::move(bytes), hex);
    }
    case ZosTokenKind::kKeyword:
      if (token.cut) throw ZosTruncated();
      if (token.text == "true") return ZosNodePool::Make<ZosBoolean>(pool_, true);
      if (token.text == "false") return ZosNodePool::Make<ZosBoolean>(pool_, false);
      if (token.text == "null") return ZosNodePool::Make<ZosNull>(pool_);
      Fail(token);
    default:
      Fail(token);
  }
}

std::unique_ptr<ZosObj> ZosParser::ParseObject() {
  // The containers being filled and their finished children sit in flat lists, so that each container is
  // built once with all its entries instead of growing a vector of its own; the lists start in a small
  // buffer here and most objects never reach the heap for them. Keys have a list of their own, so that an
  // array's elements take a pointer each there: the pool keeps every size a list grew through, which for
  // a page tree node of 128,000 kids held in pairs of key and value came to 10 MiB.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the pool writes before it reads
  std::array<std::byte, 4096> buffer;
  std::pmr::monotonic_buffer_resource pool(buffer.data(), buffer.size());
  std::pmr::vector<Open> stack(&pool);
  Values values(&pool);
  Keys keys(&pool);
  stack.reserve(8);
  values.reserve(64);
  keys.reserve(32);
  Lookahead ahead(lexer_);
  while (true) {
    const ZosToken token = ahead.Next();
    std::unique_ptr<ZosObj> value;
    Open* const top = stack.empty() ? nullptr : &stack.back();
    if (top && token.kind == ZosTokenKind::kArrayClose && !top->dict) {
      value = MakeArray(pool_, values, top->first);
      stack.pop_back();
    } else if (top && token.kind == ZosTokenKind::kDictClose && top->dict) {
      // A key without a value before ">>" is read as having the value null.
      if (top->hasKey) {
        keys.push_back(std::move(top->key));
        values.push_back(ZosNodePool::Make<ZosNull>(pool_));
      }
      value = MakeDict(pool_, keys, values, top->firstKey, top->first);
      stack.pop_back();
    } else if (top && top->dict && !top->hasKey) {
      if (token.kind != ZosTokenKind::kName || token.cut) Fail(token);
      top->key = lexer::DecodeName(token.text);
      top->hasKey = true;
      continue;
    } else if (token.kind == ZosTokenKind::kArrayOpen || token.kind == ZosTokenKind::kDictOpen) {
      if (token.cut && token.kind == ZosTokenKind::kDictOpen) throw ZosTruncated();
      if (stack.size() >= static_cast<std::size_t>(limits::kMaxNesting)) throw ZosLimitExceeded("Nesting too deep");
      stack.push_back(Open{values.size(), keys.size(), {}, token.kind == ZosTokenKind::kDictOpen, false});
      continue;
    } else {
      value = FromToken(token, ahead);
    }
    if (stack.empty()) {
      ahead.Return();
      return value;
    }
    Open& parent = stack.back();
    if (parent.dict) keys.push_back(std::move(parent.key));
    values.push_back(std::move(value));
    parent.hasKey = false;
  }
}

}  // namespace zel::pivra::objects
