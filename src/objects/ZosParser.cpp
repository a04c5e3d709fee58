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

// A container being filled: where its children begin in the lists of values and keys, and for a dictionary
// the key that waits for its value.
struct Open {
  std::size_t first = 0;
  std::size_t firstKey = 0;
  std::string_view key;  // the name token, decoded only when the dictionary is made
  bool dict = false;
  bool hasKey = false;
};

// The finished children of the open containers, end to end: every value, and a key for each value of a
// dictionary. An array's element takes a pointer here, not a pointer and an empty key, which counts in an
// array of a hundred thousand elements (the Kids of a flat page tree). Keys wait as their tokens, views of
// the lexer's text, and are decoded once, into the dictionary's own entry.
struct Children {
  std::pmr::vector<std::unique_ptr<ZosObj>> values;
  std::pmr::vector<std::string_view> keys;
};

constexpr std::size_t kLinearKeyCheck = 32;

[[noreturn]] void Fail(const ZosToken& token) {
  if (token.cut || token.kind == ZosTokenKind::kEnd) throw ZosTruncated();
  throw ZosObj::InvalidCosObject();
}

bool IsKeyword(const ZosToken& token, std::string_view word) {
  return token.kind == ZosTokenKind::kKeyword && token.text == word;
}

// The values from the container's first on, moved into an array and taken off the list.
std::unique_ptr<ZosObj> MakeArray(ZosNodePool* pool, Children& children, const Open& open) {
  auto& values = children.values;
  auto node = ZosNodePool::Make<ZosArray>(pool, pool);
  auto* array = node->As<ZosArray>();
  array->Reserve(values.size() - open.first);
  for (auto item = values.begin() + static_cast<std::ptrdiff_t>(open.first); item != values.end(); ++item) {
    array->Append(std::move(*item));
  }
  values.resize(open.first);
  return node;
}

// The entries from `first` on, moved into a dictionary and taken off the list. ISO 32000-1 leaves repeated
// keys undefined; the first one is kept, as lookups would find it.
std::unique_ptr<ZosObj> MakeDict(ZosNodePool* pool, Children& children, const Open& open) {
  auto node = ZosNodePool::Make<ZosDict>(pool, pool);
  auto* dict = node->As<ZosDict>();
  const std::size_t count = children.values.size() - open.first;
  dict->Reserve(count);
  std::unordered_set<std::string_view> keys;  // used for large dictionaries only
  for (std::size_t entry = 0; entry < count; ++entry) {
    std::string key = lexer::DecodeName(children.keys[open.firstKey + entry]);
    if (count <= kLinearKeyCheck ? dict->Has(key) : keys.contains(key)) continue;
    dict->AppendUnchecked(std::move(key), std::move(children.values[open.first + entry]));
    // The key as the dictionary holds it: its entries were reserved, so they stay where they are.
    if (count > kLinearKeyCheck) keys.insert(dict->Entries().back().first);
  }
  children.values.resize(open.first);
  children.keys.resize(open.firstKey);
  return node;
}

}  // namespace

int ZosParser::ScanReferenceTail(std::uint16_t& generation) {
  // Most integers are no reference, and most references read "n g R" with plain spaces: these are told from
  // the bytes, without making tokens that would be made again when the integer is not a reference.
  const std::string_view text = lexer_.Text();
  std::size_t i = lexer_.Position();
  const auto at = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const auto skipSpace = [&] {
    while (i < text.size() && lexer::IsWhitespace(at(i))) ++i;
  };
  const auto isDigit = [&](std::size_t index) { return at(index) >= '0' && at(index) <= '9'; };
  skipSpace();
  if (i >= text.size() || at(i) == '%' || at(i) == '+') return -1;
  if (at(i) == '-') {
    // A negative number is no generation; "-0" is zero, and left to the lexer. What follows still counts
    // where the window may end before an "R", as it does for any "n g".
    bool nonzero = false;
    for (++i; i < text.size() && isDigit(i); ++i) nonzero = nonzero || at(i) != '0';
    if (!nonzero || i >= text.size()) return -1;
    if (at(i) == '.' || (lexer::IsDelimiter(at(i)) && at(i) != '%')) return 0;
    if (!lexer::IsWhitespace(at(i))) return -1;
    skipSpace();
    return i < text.size() && at(i) != '%' && at(i) != 'R' ? 0 : -1;
  }
  if (!isDigit(i)) return 0;
  std::uint32_t value = 0;
  const std::size_t digitsStart = i;
  for (; i < text.size() && isDigit(i); ++i) {
    if (i - digitsStart == 5) return -1;
    value = value * 10 + (at(i) - '0');
  }
  if (i >= text.size()) return -1;
  if (!lexer::IsWhitespace(at(i))) {
    // "0]", "0/F": a whole integer that a delimiter ends, and no "R" next to it; "0.5" is a real, no
    // generation either. A comment may hide an "R" on its next line, and "0x" is an integer of the lexer's
    // own rules: those are left to it.
    return at(i) == '.' || (lexer::IsDelimiter(at(i)) && at(i) != '%') ? 0 : -1;
  }
  skipSpace();
  if (i + 1 >= text.size() || at(i) == '%') return -1;
  if (at(i) != 'R' || lexer::IsRegular(at(i + 1))) return 0;
  if (value > 65535) return 0;
  generation = static_cast<std::uint16_t>(value);
  lexer_.SetPosition(i + 1);
  return 1;
}

bool ZosParser::FollowsReference(std::uint16_t& generationOut) {
  const std::size_t saved = lexer_.Position();
  const ZosToken generation = lexer_.Next();
  // "n" or "n g" at the end of a window may be a reference whose generation or "R" lies beyond it, whatever
  // holds the integer: an array, a dictionary, or nothing, as in "12 0 obj 5 0 R endobj".
  if (generation.cut && (generation.kind == ZosTokenKind::kEnd || generation.kind == ZosTokenKind::kInteger)) {
    throw ZosTruncated();
  }
  if (generation.kind == ZosTokenKind::kInteger) {
    const ZosToken r = lexer_.Next();
    if (r.cut && (r.kind == ZosTokenKind::kEnd || r.text == "R")) throw ZosTruncated();
    if (IsKeyword(r, "R") && generation.integer >= 0 && generation.integer <= 65535) {
      generationOut = static_cast<std::uint16_t>(generation.integer);
      return true;
    }
  }
  lexer_.SetPosition(saved);
  return false;
}

std::unique_ptr<ZosObj> ZosParser::FromToken(const ZosToken& token) {
  switch (token.kind) {
    case ZosTokenKind::kInteger: {
      if (token.cut) throw ZosTruncated();
      std::uint16_t generation = 0;
      if (token.integer >= 0 && token.integer <= UINT32_MAX) {
        const int scanned = ScanReferenceTail(generation);
        if (scanned == 1 || (scanned < 0 && FollowsReference(generation))) {
          return ZosNodePool::Make<ZosRef>(pool_, static_cast<std::uint32_t>(token.integer), generation);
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
  // The containers being filled and their finished children sit in two flat lists, so that each container
  // is built once with all its entries instead of growing a vector of its own; the lists start in a small
  // buffer here and most objects never reach the heap for them.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the pool writes before it reads
  std::array<std::byte, 4096> buffer;
  std::pmr::monotonic_buffer_resource pool(buffer.data(), buffer.size());
  std::pmr::vector<Open> stack(&pool);
  Children children{std::pmr::vector<std::unique_ptr<ZosObj>>(&pool), std::pmr::vector<std::string_view>(&pool)};
  stack.reserve(8);
  children.values.reserve(64);
  children.keys.reserve(32);
  while (true) {
    const ZosToken token = lexer_.Next();
    std::unique_ptr<ZosObj> value;
    Open* const top = stack.empty() ? nullptr : &stack.back();
    if (top && token.kind == ZosTokenKind::kArrayClose && !top->dict) {
      value = MakeArray(pool_, children, *top);
      stack.pop_back();
    } else if (top && token.kind == ZosTokenKind::kDictClose && top->dict) {
      // A key without a value before ">>" is read as having the value null.
      if (top->hasKey) {
        children.keys.push_back(top->key);
        children.values.push_back(ZosNodePool::Make<ZosNull>(pool_));
      }
      value = MakeDict(pool_, children, *top);
      stack.pop_back();
    } else if (top && top->dict && !top->hasKey) {
      if (token.kind != ZosTokenKind::kName || token.cut) Fail(token);
      top->key = token.text;
      top->hasKey = true;
      continue;
    } else if (token.kind == ZosTokenKind::kArrayOpen || token.kind == ZosTokenKind::kDictOpen) {
      if (token.cut && token.kind == ZosTokenKind::kDictOpen) throw ZosTruncated();
      if (stack.size() >= static_cast<std::size_t>(limits::kMaxNesting)) throw ZosLimitExceeded("Nesting too deep");
      stack.push_back(
          Open{children.values.size(), children.keys.size(), {}, token.kind == ZosTokenKind::kDictOpen, false});
      continue;
    } else {
      value = FromToken(token);
    }
    if (stack.empty()) return value;
    Open& parent = stack.back();
    if (parent.dict) children.keys.push_back(parent.key);
    children.values.push_back(std::move(value));
    parent.hasKey = false;
  }
}

}  // namespace zel::pivra::objects
