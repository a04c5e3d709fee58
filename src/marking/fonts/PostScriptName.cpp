// The PostScript name of a font (name ID 6 of the 'name' table), which becomes the BaseFont of its PDF font.
#include <string_view>

#include "marking/fonts/ByteCursor.h"
#include "marking/fonts/FontData.h"

namespace zel::pivra::marking {

namespace {

constexpr std::uint16_t kPostScriptNameId = 6;
constexpr std::uint16_t kMacintosh = 1;
constexpr std::uint16_t kWindows = 3;
constexpr std::uint16_t kWindowsUnicode = 1;

struct NameRecord {
  std::uint16_t platform, encoding, language, name, length, offset;
};

// Only the bytes that may stand in a PostScript name, and that need no escape in a PDF name.
std::string Cleaned(std::string_view name) {
  std::string cleaned;
  for (const char byte : name) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code >= 0x21 && code <= 0x7E && std::string_view("[](){}<>/%").find(byte) == std::string_view::npos) {
      cleaned += byte;
    }
  }
  return cleaned;
}

// A Windows name in UTF-16BE, as far as its characters are ASCII.
std::string FromUtf16(std::string_view bytes) {
  std::string name;
  ByteCursor units(bytes);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint16_t unit = units.U16();
    if (unit > 0xFF) break;
    name += static_cast<char>(unit);
  }
  return name;
}

}  // namespace

std::string GetFontPostScriptName(const platform::FontTables& font) {
  const std::string table = font.Table(platform::TableTag("name"));
  std::string found;
  try {
    ByteCursor header(table);
    header.Skip(2);  // format
    const std::uint16_t count = header.U16();
    // The strings lie at the offset the table gives, which format 1 puts after its language-tag records.
    const std::uint16_t storage = header.U16();
    // A table whose records do not all stand in it names nothing.
    if (std::size_t{12} * count > table.size() - header.Offset()) return {};
    for (std::uint16_t i = 0; i < count; ++i) {
      const NameRecord record{header.U16(), header.U16(), header.U16(), header.U16(), header.U16(), header.U16()};
      if (record.name != kPostScriptNameId || record.length == 0) continue;
      const bool windows = record.platform == kWindows && record.encoding == kWindowsUnicode;
      const bool macintosh = record.platform == kMacintosh && record.encoding == 0 && record.language == 0;
      if (!windows && !macintosh) continue;
      const std::size_t start = std::size_t{storage} + record.offset;
      if (start > table.size() || record.length > table.size() - start) continue;
      const std::string_view bytes = std::string_view(table).substr(start, record.length);
      std::string name = Cleaned(windows ? FromUtf16(bytes) : std::string(bytes));
      if (windows && !name.empty()) return name;
      if (!name.empty()) found = std::move(name);
    }
  } catch (const FontDataError&) {
    return {};
  }
  return found;
}

}  // namespace zel::pivra::marking
