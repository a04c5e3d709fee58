// Where written PDF text goes, and the writers of its tokens that every object and writer shares.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zel::pivra::objects {

struct ZosObjectId;

// Where written PDF text goes: a buffered file, a string. Writers append a token at a time, so a sink may
// lend a window of its own buffer: what fits lands there with no call, and only the rest reaches Overflow.
class ZosSink {
 public:
  virtual ~ZosSink() = default;
  void Append(std::string_view bytes) {
    if (bytes.size() <= static_cast<std::size_t>(windowEnd_ - windowNext_)) {
      // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker): a window that has room for a byte is not null
      if (!bytes.empty()) std::memcpy(windowNext_, bytes.data(), bytes.size());
      windowNext_ += bytes.size();
      return;
    }
    Overflow(bytes);
  }
  void Append(char byte) {
    if (windowNext_ != windowEnd_) {
      *windowNext_++ = byte;
      return;
    }
    Overflow(std::string_view(&byte, 1));
  }
  // Appends what `write` puts at the pointer it is given and returns the end of; `most` bounds it. The text
  // is written in the window where it has room, and through a buffer on the stack where not.
  template <std::size_t most, class Write>
  void AppendWritten(Write write) {
    if (most <= static_cast<std::size_t>(windowEnd_ - windowNext_)) {
      windowNext_ = write(windowNext_);
      return;
    }
    std::array<char, most> text;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before it is read
    char* const end = write(text.data());
    Append(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
  }
  // Room for `bytes` bytes in the window, or null where it has not that much: what a writer puts there is
  // kept by Commit with the end of what it wrote.
  char* Room(std::size_t bytes) const {
    return bytes <= static_cast<std::size_t>(windowEnd_ - windowNext_) ? windowNext_ : nullptr;
  }
  void Commit(char* end) { windowNext_ = end; }

 protected:
  // Takes bytes that do not fit in the window (every byte, for a sink without one); may set a new window.
  virtual void Overflow(std::string_view bytes) = 0;
  void SetWindow(char* begin, char* end) {
    windowNext_ = begin;
    windowEnd_ = end;
  }
  // Where the next byte would land in the window.
  char* WindowNext() const { return windowNext_; }

 private:
  char* windowNext_ = nullptr;
  char* windowEnd_ = nullptr;
};

class ZosStringSink final : public ZosSink {
 public:
  std::string text;

 private:
  void Overflow(std::string_view bytes) override { text.append(bytes); }
};

// Number formatting shared by every writer: integers in decimal, reals as ZosFixed describes.
void WriteInteger(ZosSink& sink, std::int64_t value);
void WriteReal(ZosSink& sink, double value);
std::string FormatReal(double value);

// Writes a name with its slash, escaping every byte that is not a letter, digit or "-".
void WriteName(ZosSink& sink, std::string_view name);
// Writes bytes as a literal string, escaping what readers would change (ISO 32000-1, 7.3.4.2).
void WriteLiteralString(ZosSink& sink, std::string_view bytes);
void WriteHexString(ZosSink& sink, std::string_view bytes);
// Writes "n g R".
void WriteReference(ZosSink& sink, ZosObjectId id);

}  // namespace zel::pivra::objects
