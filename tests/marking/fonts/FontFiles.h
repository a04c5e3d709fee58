// The installed fonts the font tests use, copies of them with one field changed, and fonts made of tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FontTables.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

#define REQUIRE_FONT(path) \
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "not installed: " << (path)

inline std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes.at(at + i));
  return value;
}

// A copy of a font file of one face with bytes of a table replaced, the table's checksum left as it was.
inline void WritePatchedFont(const std::string& source, const std::string& target, std::string_view tag,
                             std::size_t offset, std::string_view bytes) {
  std::string font = ReadFile(source);
  const std::uint32_t wanted = platform::TableTag(tag);
  const std::size_t count = (static_cast<std::uint8_t>(font[4]) << 8) | static_cast<std::uint8_t>(font[5]);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (ReadU32(font, record) == wanted) font.replace(ReadU32(font, record + 8) + offset, bytes.size(), bytes);
  }
  WriteFile(target, font);
}

// A font given as its tables.
class TableFont final : public platform::FontTables {
 public:
  explicit TableFont(std::uint32_t version = 0x00010000) : version_(version) {}
  void Add(std::string_view tag, std::string bytes) {
    records_.push_back({platform::TableTag(tag), static_cast<std::uint32_t>(bytes.size())});
    tables_[records_.back().tag] = std::move(bytes);
  }
  std::uint32_t SfntVersion() const override { return version_; }
  std::span<const platform::FontTableRecord> TableRecords() const& override { return records_; }
  std::string Table(std::uint32_t tag) const override {
    const auto found = tables_.find(tag);
    return found == tables_.end() ? std::string() : found->second;
  }

 private:
  std::uint32_t version_;
  std::vector<platform::FontTableRecord> records_;
  std::map<std::uint32_t, std::string> tables_;
};

// Makes a font file the user's font of end-user-defined characters for code page 932, for the object's life.
class EudcFont {
 public:
  EudcFont(const std::string& folder, const std::string& font) {
    std::filesystem::create_directories(folder + "/pivra");
    WriteFile(folder + "/pivra/eudc.conf", "932 = " + font + "\n");
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  ~EudcFont() { saved_ ? setenv("XDG_CONFIG_HOME", saved_->c_str(), 1) : unsetenv("XDG_CONFIG_HOME"); }
  EudcFont(const EudcFont&) = delete;
  EudcFont& operator=(const EudcFont&) = delete;

 private:
  std::optional<std::string> saved_;
};

inline std::string U16(std::uint32_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
inline std::string U32(std::uint32_t value) { return U16(value >> 16) + U16(value & 0xFFFF); }

}  // namespace zel::pivra::testing
