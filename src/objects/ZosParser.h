// Builds objects from tokens (ISO 32000-1, 7.3). Nesting is bounded and the parse uses a work list, so no
// file can exhaust the stack.
#pragma once

#include <memory>
#include <string>

#include "objects/ZosLexer.h"
#include "objects/ZosObj.h"

namespace zel::pivra::objects {

// The buffer ended inside an object: the reader fetches more of the file and parses again.
class ZosNodePool;

class ZosTruncated : public ZosObj::InvalidCosObject {};

// Applied to the bytes of every string parsed: decryption with the key of the enclosing object.
class ZosStringFilter {
 public:
  virtual ~ZosStringFilter() = default;
  virtual void Apply(std::string& bytes) const = 0;
};

class ZosParser {
 public:
  // The nodes come from the pool when one is given, from the heap otherwise.
  explicit ZosParser(ZosLexer& lexer, const ZosStringFilter* strings = nullptr, ZosNodePool* pool = nullptr)
      : lexer_(lexer), strings_(strings), pool_(pool) {}

  // Parses the object at the lexer's position. Throws ZosObj::InvalidCosObject for syntax that is no
  // object, ZosTruncated when the buffer ends inside it.
  std::unique_ptr<ZosObj> ParseObject();

 private:
  // The object that a token is: any kind but the two containers.
  std::unique_ptr<ZosObj> FromToken(const ZosToken& token);
  // Whether "g R" follows, told from the bytes: 1 yes, with the lexer past it and the generation set; 0 no;
  // -1 when only the lexer can tell (a comment, a sign, the buffer's end).
  int ScanReferenceTail(std::uint16_t& generation);
  // The same told by the lexer's tokens, for the cases that the bytes leave open.
  bool FollowsReference(std::uint16_t& generation);

  ZosLexer& lexer_;
  const ZosStringFilter* strings_;
  ZosNodePool* pool_;
};

}  // namespace zel::pivra::objects
