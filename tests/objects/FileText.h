// PDF text written by hand, with the offsets that its cross-reference sections need, for tests of the
// reader that need sections of every kind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace zel::pivra::objects::testing {

// Writes PDF text with the offsets that its cross-reference sections need, counted from the header.
class FileText {
 public:
  explicit FileText(std::string header = "%PDF-1.5\n", std::string before = "")
      : text_(std::move(before)), base_(text_.size()) {
    text_ += header;
  }

  std::uint64_t Here() const { return text_.size() - base_; }
  void Raw(std::string_view bytes) { text_ += bytes; }
  void Object(std::uint32_t number, std::string_view body, std::uint16_t generation = 0) {
    offsets_[number] = {Here(), generation};
    text_ += std::to_string(number) + " " + std::to_string(generation) + " obj\n" + std::string(body) + "\nendobj\n";
  }
  // A classic section listing the given numbers (free when absent from the objects written) and 0.
  std::uint64_t Table(const std::vector<std::uint32_t>& numbers, std::string_view trailer,
                      std::string_view lineEnd = "\r\n", std::initializer_list<std::uint32_t> freed = {}) {
    const std::uint64_t at = Here();
    text_ += "xref\n0 1\n0000000000 65535 f" + std::string(lineEnd);
    for (const std::uint32_t number : numbers) {
      char line[32];
      const auto found = offsets_.find(number);
      if (found == offsets_.end() || std::find(freed.begin(), freed.end(), number) != freed.end()) {
        std::snprintf(line, sizeof line, "%010d %05d f", 0, 65535);
      } else {
        std::snprintf(line, sizeof line, "%010llu %05u n", static_cast<unsigned long long>(found->second.first),
                      found->second.second);
      }
      text_ += std::to_string(number) + " 1\n" + line + std::string(lineEnd);
    }
    text_ += "trailer\n" + std::string(trailer) + "\n";
    return at;
  }
  // A cross-reference stream with one-byte types, two-byte offsets and one-byte third fields.
  std::uint64_t XrefStream(std::uint32_t number, const std::vector<std::array<unsigned, 3>>& records,
                           std::string_view entries) {
    std::string data;
    for (const auto& [type, second, third] : records) {
      data += static_cast<char>(type);
      data += static_cast<char>(second >> 8);
      data += static_cast<char>(second & 0xFF);
      data += static_cast<char>(third);
    }
    const std::uint64_t at = Here();
    Object(number, "<</Type/XRef/W[1 2 1]/Length " + std::to_string(data.size()) + std::string(entries) +
                       ">>\nstream\n" + data + "\nendstream");
    return at;
  }
  std::uint64_t Offset(std::uint32_t number) const { return offsets_.at(number).first; }
  void End(std::uint64_t xref, std::string_view padding = "") {
    text_ += "startxref\n" + std::to_string(xref) + "\n%%EOF\n" + std::string(padding);
  }
  const std::string& Text() const { return text_; }
  std::string Save(const std::string& name) const { return SaveText(text_, name); }
  // Writes text that a test changed after building it (an offset that is known only at the end).
  static std::string SaveText(const std::string& text, const std::string& name) {
    // Tests run in parallel processes: each writes files of its own.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = ::testing::TempDir() + test->test_suite_name() + "." + test->name() + "." + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

 private:
  std::string text_;
  std::size_t base_;
  std::map<std::uint32_t, std::pair<std::uint64_t, std::uint16_t>> offsets_;
};

}  // namespace zel::pivra::objects::testing
