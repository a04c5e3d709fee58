/*
 * Strings go to the sink either as they are or through Encrypted, which is called only when there
 * is a handler; names bypass encryption.
 */
#include "processor/writing/CStringWriter.h"

#include <string>

#include "objects/ZosSink.h"

namespace zel::pivra::processor {

std::string CStringWriter::Encrypted(std::string_view bytes, std::uint32_t objectNumber) const {
  // EncryptBuffer changes its argument in place, so the caller's bytes are copied first.
  std::string copy(bytes);
  handler_->EncryptBuffer({objectNumber, 0}, copy);
  return copy;
}

void CStringWriter::WriteString(std::string_view bytes, std::uint32_t objectNumber) {
  // Encrypted bytes are arbitrary: hexadecimal keeps them safe from every reader's line-end handling.
  if (handler_) {
    objects::WriteHexString(output_, Encrypted(bytes, objectNumber));
  } else {
    objects::WriteLiteralString(output_, bytes);
  }
}

void CStringWriter::WriteHexString(std::string_view bytes, std::uint32_t objectNumber) {
  objects::WriteHexString(output_, handler_ ? Encrypted(bytes, objectNumber) : std::string(bytes));
}

void CStringWriter::WriteUTF16TextString(std::u16string_view text, std::uint32_t objectNumber) {
  std::string bytes;
  bytes.reserve(2 * text.size() + 2);
  bytes += "\xFE\xFF";
  for (const char16_t unit : text) {
    // High byte first: the unit 0x20AC becomes 20 AC, so that text alone is written as FE FF 20
    // AC.
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  WriteHexString(bytes, objectNumber);
}

void CStringWriter::WritePDFName(std::string_view name) {
  // Without a NUL, find gives npos and substr keeps the whole name.
  objects::WriteName(output_, name.substr(0, name.find('\0')));
}

}  // namespace zel::pivra::processor
