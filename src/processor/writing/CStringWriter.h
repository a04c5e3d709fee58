// Writes string operands, text strings and names into PDF text (ISO 32000-1, 7.3.4, 7.3.5, 7.9.2.2),
// encrypting strings for their object when a security handler is given.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/ZosObj.h"
#include "objects/ZosSink.h"
#include "objects/security/StandardSecurityHandler.h"

namespace zel::pivra::processor {

class CStringWriter {
 public:
  // The handler may be null: strings are then written as they are. Neither is owned.
  explicit CStringWriter(objects::ZosSink& output, const objects::StandardSecurityHandler* handler = nullptr)
      : output_(output), handler_(handler) {}

  // A literal string; with a handler, the encrypted bytes as a hexadecimal string. The object number keys
  // the encryption (generation 0).
  void WriteString(std::string_view bytes, std::uint32_t objectNumber);
  // A hexadecimal string, two lower-case digits a byte.
  void WriteHexString(std::string_view bytes, std::uint32_t objectNumber);
  // A text string in UTF-16BE with its byte-order mark, as a hexadecimal string. Surrogates pass unchanged.
  void WriteUTF16TextString(std::u16string_view text, std::uint32_t objectNumber);
  // A name, up to a NUL byte, which no name can hold (ISO 32000-1, 7.3.5).
  void WritePDFName(std::string_view name);

 private:
  std::string Encrypted(std::string_view bytes, std::uint32_t objectNumber) const;

  objects::ZosSink& output_;
  const objects::StandardSecurityHandler* handler_;
};

}  // namespace zel::pivra::processor
