// ISO 32000-1, 7.4.4.2: LZW codes of 9 to 12 bits, most significant bit first, with clear (256) and
// end-of-data (257) codes. EarlyChange 1 widens the codes one code earlier than EarlyChange 0.
#include <array>
#include <cstdint>

#include "objects/filters/BitReader.h"
#include "objects/filters/BoundedOutput.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {

namespace {

constexpr int kClear = 256;
constexpr int kEndOfData = 257;
constexpr int kFirstFree = 258;
constexpr int kTableSize = 4096;
constexpr int kFirstWidth = 9;
constexpr int kLastWidth = 12;

// The code table. Each entry is its prefix's string plus one byte; the string's length and first byte
// are kept so that a code is written back to front in one pass.
class LzwTable {
 public:
  explicit LzwTable(int earlyChange) : earlyChange_(earlyChange) {
    for (int code = 0; code < kClear; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      entries_[static_cast<std::size_t>(code)] = {-1, byte, byte, 1};
    }
    Reset();
  }

  void Reset() {
    next_ = kFirstFree;
    width_ = kFirstWidth;
  }
  int Next() const { return next_; }
  int Width() const { return width_; }
  std::uint8_t FirstByte(int code) const { return At(code).first; }

  void Add(int prefix, std::uint8_t byte) {
    if (next_ >= kTableSize) return;
    const Entry& base = At(prefix);
    entries_[static_cast<std::size_t>(next_)] = {static_cast<std::int16_t>(prefix), byte, base.first,
                                                 static_cast<std::uint16_t>(base.length + 1)};
    ++next_;
    if (next_ + earlyChange_ >= (1 << width_) && width_ < kLastWidth) ++width_;
  }

  void Write(int code, BoundedOutput& output) const {
    const Entry* entry = &At(code);
    char* end = output.Extend(entry->length) + entry->length;
    for (;;) {
      *--end = static_cast<char>(entry->byte);
      if (entry->prefix < 0) break;
      entry = &At(entry->prefix);
    }
  }

 private:
  struct Entry {
    std::int16_t prefix;
    std::uint8_t byte;
    std::uint8_t first;
    std::uint16_t length;
  };
  const Entry& At(int code) const { return entries_[static_cast<std::size_t>(code)]; }

  std::array<Entry, kTableSize> entries_{};
  int earlyChange_;
  int next_ = kFirstFree;
  int width_ = kFirstWidth;
};

}  // namespace

std::string LZWDecode(std::string_view input, long earlyChange, std::size_t limit) {
  BitReader bits(input);
  LzwTable table(earlyChange != 0 ? 1 : 0);
  BoundedOutput output(limit);
  int previous = -1;
  for (;;) {
    // Data must end with the end-of-data code; running out before it is damage.
    if (bits.Left() < static_cast<std::size_t>(table.Width())) throw BadStream();
    const auto code = static_cast<int>(bits.Read(table.Width()));
    if (code == kClear) {
      table.Reset();
      previous = -1;
      continue;
    }
    if (code == kEndOfData) break;
    // A code may name the entry about to be made (previous string plus its own first byte), no later one.
    if (code > table.Next() || (code == table.Next() && previous < 0)) throw BadStream();
    if (previous >= 0) table.Add(previous, table.FirstByte(code == table.Next() ? previous : code));
    table.Write(code, output);
    previous = code;
  }
  return output.Take();
}

}  // namespace zel::pivra::objects::filters
