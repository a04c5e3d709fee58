// The checks and conversions that every exported operation applies to its arguments before it
// calls its body. A failed check raises -3; nothing has been opened or written by then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zel::pivra::facade {

[[noreturn]] void RaiseInvalidParameter();
// Inline, so that static analysis sees that nothing after a failed check runs.
inline void Require(bool valid) {
  if (!valid) RaiseInvalidParameter();
}

// Narrow texts are copied byte for byte: paths and passwords go to the file system and the
// security handler as the caller gave them.
std::string RequiredText(const char* text);  // not null, not empty
std::string PresentText(const char* text);   // not null
std::string OptionalText(const char* text);  // null becomes empty
std::optional<std::string> OptionalTextOrNone(const char* text);

std::u16string RequiredWide(const wchar_t* text);  // not null, not empty
std::u16string PresentWide(const wchar_t* text);   // not null
std::optional<std::u16string> OptionalWide(const wchar_t* text);

// `long` is 64 bits here; a value that does not fit the 32 bits the bodies take is refused.
std::int32_t Int32(long value);
std::uint32_t UInt32(unsigned long value);
std::int32_t PageIndex(long page);  // also refuses a negative page

inline bool Flag(int value) { return value != 0; }

// The paths of a batch: the array and each of its `count` entries must be given.
std::vector<std::string> RequiredTexts(const char* const* texts, int count);

}  // namespace zel::pivra::facade
