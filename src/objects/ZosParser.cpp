#include "objects/ZosParser.h"

#include <unordered_set>
#include <vector>

#include "objects/Limits.h"

namespace zel::pivra::objects {

namespace {

// A container being filled: the object, and for a dictionary the key that waits for its value.
struct Open {
  std::unique_ptr<ZosObj> container;
  std::string key;
  bool hasKey = false;
  std::unordered_set<std::string> keys;  // used once a dictionary grows large
};

constexpr std::size_t kLinearKeyCheck = 32;

[[noreturn]] void Fail(const ZosToken& token) {
  if (token.cut || token.kind == ZosTokenKind::kEnd) throw ZosTruncated();
  throw ZosObj::InvalidCosObject();
}

bool IsKeyword(const ZosToken& token, std::string_view word) {
  return token.kind == ZosTokenKind::kKeyword && token.text == word;
}

// Adds a finished value to the container on top; false when the dictionary already had the key.
void AddTo(Open& open, std::unique_ptr<ZosObj> value) {
  if (auto* array = open.container->As<ZosArray>()) {
    array->Append(std::move(value));
    return;
  }
  auto& dict = *open.container->As<ZosDict>();
  open.hasKey = false;
  // ISO 32000-1 leaves repeated keys undefined; the first one is kept, as lookups would find it.
  if (dict.GetCount() < kLinearKeyCheck) {
    if (dict.Has(open.key)) return;
  } else {
    if (open.keys.empty()) {
      for (const auto& entry : dict.Entries()) open.keys.insert(entry.first);
    }
    if (!open.keys.insert(open.key).second) return;
  }
  dict.AppendUnchecked(std::move(open.key), std::move(value));
}

}  // namespace

bool ZosParser::FollowsReference() {
  const std::size_t saved = lexer_.Position();
  const ZosToken generation = lexer_.Next();
  bool reference = false;
  if (generation.kind == ZosTokenKind::kInteger && !generation.cut) {
    const ZosToken r = lexer_.Next();
    if (r.cut && r.text == "R") throw ZosTruncated();
    reference = IsKeyword(r, "R") && generation.integer >= 0 && generation.integer <= 65535;
    if (reference) return true;
  } else if (generation.kind == ZosTokenKind::kInteger && generation.cut) {
    throw ZosTruncated();
  }
  lexer_.SetPosition(saved);
  return false;
}

std::unique_ptr<ZosObj> ZosParser::FromToken(const ZosToken& token) {
  switch (token.kind) {
    case ZosTokenKind::kInteger: {
      if (token.cut) throw ZosTruncated();
      const std::size_t saved = lexer_.Position();
      if (token.integer >= 0 && token.integer <= UINT32_MAX && FollowsReference()) {
        // FollowsReference consumed "g R"; read the generation back from the text.
        ZosLexer again(lexer_.Text(), saved);
        const ZosToken generation = again.Next();
        return std::make_unique<ZosRef>(static_cast<std::uint32_t>(token.integer),
                                        static_cast<std::uint16_t>(generation.integer));
      }
      return std::make_unique<ZosInteger>(token.integer);
    }
    case ZosTokenKind::kReal:
      if (token.cut) throw ZosTruncated();
      return std::make_unique<ZosFixed>(token.real);
    case ZosTokenKind::kName:
      if (token.cut) throw ZosTruncated();
      return std::make_unique<ZosName>(lexer::DecodeName(token.text));
    case ZosTokenKind::kLiteralString:
    case ZosTokenKind::kHexString: {
      if (token.cut) throw ZosTruncated();
      const bool hex = token.kind == ZosTokenKind::kHexString;
      std::string bytes = hex ? lexer::DecodeHexString(token.text) : lexer::DecodeLiteralString(token.text);
      if (strings_) strings_->Apply(bytes);
      return std::make_unique<ZosString>(std::move(bytes), hex);
    }
    case ZosTokenKind::kArrayOpen:
      return std::make_unique<ZosArray>();
    case ZosTokenKind::kDictOpen:
      if (token.cut) throw ZosTruncated();
      return std::make_unique<ZosDict>();
    case ZosTokenKind::kKeyword:
      if (token.cut) throw ZosTruncated();
      if (token.text == "true") return std::make_unique<ZosBoolean>(true);
      if (token.text == "false") return std::make_unique<ZosBoolean>(false);
      if (token.text == "null") return std::make_unique<ZosNull>();
      Fail(token);
    default:
      Fail(token);
  }
}

std::unique_ptr<ZosObj> ZosParser::ParseObject() {
  std::vector<Open> stack;
  while (true) {
    const ZosToken token = lexer_.Next();
    std::unique_ptr<ZosObj> value;
    if (!stack.empty() && token.kind == ZosTokenKind::kArrayClose && stack.back().container->Is<ZosArray>()) {
      value = std::move(stack.back().container);
      stack.pop_back();
    } else if (!stack.empty() && token.kind == ZosTokenKind::kDictClose && stack.back().container->Is<ZosDict>()) {
      Open& open = stack.back();
      // A key without a value before ">>" is read as having the value null.
      if (open.hasKey) AddTo(open, std::make_unique<ZosNull>());
      value = std::move(stack.back().container);
      stack.pop_back();
    } else if (!stack.empty() && stack.back().container->Is<ZosDict>() && !stack.back().hasKey) {
      if (token.kind != ZosTokenKind::kName || token.cut) Fail(token);
      stack.back().key = lexer::DecodeName(token.text);
      stack.back().hasKey = true;
      continue;
    } else {
      value = FromToken(token);
      if (value->Is<ZosArray>() || value->Is<ZosDict>()) {
        if (stack.size() >= static_cast<std::size_t>(limits::kMaxNesting)) throw ZosLimitExceeded("Nesting too deep");
        stack.push_back(Open{std::move(value), {}, false, {}});
        continue;
      }
    }
    if (stack.empty()) return value;
    AddTo(stack.back(), std::move(value));
  }
}

}  // namespace zel::pivra::objects
