#include "marking/fonts/ByteCursor.h"
#include "marking/fonts/TrueTypeSubset.h"

namespace zel::pivra::marking {

namespace {

std::size_t Padded(std::size_t size) { return (size + 3) & ~std::size_t{3}; }

}  // namespace

std::uint32_t TableChecksum(std::string_view bytes) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      word = (word << 8) | (i + j < bytes.size() ? static_cast<std::uint8_t>(bytes[i + j]) : 0u);
    }
    sum += word;
  }
  return sum;
}

std::string WriteSfnt(const std::vector<TrueTypeSubset::Table>& tables) {
  const auto count = static_cast<std::uint32_t>(tables.size());
  std::uint32_t selector = 0;
  while ((2u << selector) <= count) ++selector;
  const std::uint32_t searchRange = 16u << selector;
  std::string out;
  AppendU32(out, 0x00010000);
  AppendU16(out, count);
  AppendU16(out, searchRange);
  AppendU16(out, selector);
  AppendU16(out, 16 * count - searchRange);
  std::size_t offset = 12 + 16 * tables.size();
  for (const auto& table : tables) {
    AppendU32(out, table.tag);
    AppendU32(out, TableChecksum(table.bytes));
    AppendU32(out, static_cast<std::uint32_t>(offset));
    AppendU32(out, static_cast<std::uint32_t>(table.bytes.size()));
    offset += Padded(table.bytes.size());
  }
  out.reserve(offset);
  for (const auto& table : tables) {
    out += table.bytes;
    out.append(Padded(table.bytes.size()) - table.bytes.size(), '\0');
  }
  return out;
}

std::string TrueTypeSubset::Write() const { return WriteSfnt(tables_); }

}  // namespace zel::pivra::marking
