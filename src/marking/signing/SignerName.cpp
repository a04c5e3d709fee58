/*
 * Finds the common name in the certificate's text and turns it into UTF-16. FindSignerName walks
 * the lines, CommonNameOf splits a subject into attributes, and only the value finally chosen is
 * decoded. The search holds views into the caller's text, which must therefore outlive the call;
 * the result is a string of its own.
 */
#include "marking/signing/SignerName.h"

#include "platform/TrimmedText.h"
#include "processor/core/TextConversion.h"

namespace zel::pivra::marking {
namespace {

using platform::Trimmed;

int HexDigit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

// "\XX" becomes the byte XX; a character that is no hexadecimal digit adds nothing to the value, and a
// backslash too near the end is dropped.
std::string Unescaped(std::string_view value) {
  std::string bytes;
  for (std::size_t index = 0; index < value.size(); ++index) {
    if (value[index] != '\\') {
      bytes += value[index];
      continue;
    }
    // Only the backslash goes, and what follows it is kept: "a\4" becomes "a4".
    if (index + 2 >= value.size()) continue;
    int byte = 0;
    for (const char digit : value.substr(index + 1, 2)) {
      // "\C3" gives 12 * 16 + 3 = 195.
      if (HexDigit(digit) >= 0) byte = byte * 16 + HexDigit(digit);
    }
    bytes += static_cast<char>(byte);
    index += 2;
  }
  return bytes;
}

// UTF-8 into UTF-16; a byte that starts no complete sequence stands for itself.
std::u16string FromUtf8(std::string_view bytes) {
  std::u16string text;
  // char may be signed; without the inner cast, bytes from 80 up would turn into huge values and
  // spoil the comparisons below.
  const auto at = [&](std::size_t index) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[index])); };
  for (std::size_t index = 0; index < bytes.size();) {
    const unsigned lead = at(index);
    const std::size_t left = bytes.size() - index - 1;
    if (lead >= 0xF0 && left >= 3) {
      const unsigned code =
          ((lead & 7) << 18) | ((at(index + 1) & 63) << 12) | ((at(index + 2) & 63) << 6) | (at(index + 3) & 63);
      if (code >= 0x10000 && code <= 0x10FFFF) {
        // Code points above FFFF need a surrogate pair: F0 9F 98 80 is 1F600, less 10000 is F600,
        // which splits into D83D and DE00.
        text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        text += static_cast<char16_t>(lead);
      }
      index += 4;
    } else if (lead >= 0xE0 && left >= 2) {
      text += static_cast<char16_t>(((lead & 15) << 12) | ((at(index + 1) & 63) << 6) | (at(index + 2) & 63));
      index += 3;
    } else if (lead >= 0xC0 && left >= 1) {
      // C3 A9 gives (3 << 6) | 29 in hexadecimal, that is E9.
      text += static_cast<char16_t>(((lead & 31) << 6) | (at(index + 1) & 63));
      index += 2;
    } else {
      text += static_cast<char16_t>(lead);
      index += 1;
    }
  }
  return text;
}

// The first CN on the line wins: " C = US, CN = Jane Roe" passes over C and returns "Jane Roe". An
// empty value after the equals sign still counts as found.
std::optional<std::string_view> CommonNameOf(std::string_view subject) {
  while (!subject.empty()) {
    const std::size_t end = subject.find_first_of(",+");
    const std::string_view attribute = subject.substr(0, end);
    // The last attribute needs its own case: npos + 1 wraps to 0, which would keep the whole
    // subject and loop for ever.
    subject = end == std::string_view::npos ? std::string_view() : subject.substr(end + 1);
    const std::size_t equals = attribute.find('=');
    if (equals != std::string_view::npos && Trimmed(attribute.substr(0, equals)) == "CN") {
      return Trimmed(attribute.substr(equals + 1));
    }
  }
  return std::nullopt;
}

}  // namespace

std::u16string DecodeSubjectValue(std::string_view value) {
  // One backslash anywhere switches the whole value to UTF-8, unescaped bytes included.
  if (value.find('\\') == std::string_view::npos) return processor::MultiByteToWide(value);
  return FromUtf8(Unescaped(value));
}

std::optional<std::u16string> FindSignerName(std::string_view certificateText) {
  constexpr std::string_view kSubject = "Subject:";
  std::optional<std::string_view> found;
  while (!certificateText.empty()) {
    const std::size_t end = certificateText.find('\n');
    const std::string_view line = certificateText.substr(0, end);
    certificateText = end == std::string_view::npos ? std::string_view() : certificateText.substr(end + 1);
    const std::size_t subject = line.find(kSubject);
    if (subject == std::string_view::npos) continue;
    // A later subject without a CN leaves the earlier find in place.
    if (const auto name = CommonNameOf(line.substr(subject + kSubject.size()))) found = name;
  }
  if (!found) return std::nullopt;
  return DecodeSubjectValue(*found);
}

}  // namespace zel::pivra::marking
