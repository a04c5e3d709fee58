/*
 * Converts text between two encodings with one iconv descriptor, which the object owns and can
 * pass on by moving. Convert and Finish collect output through a fixed buffer on the stack, so the
 * result can have any length. For a separate text, call Reset, then Convert, then Finish.
 */
#include "platform/IconvConversion.h"

#include <cerrno>
#include <utility>

#include "platform/CodePageError.h"

namespace zel::pivra::platform {
namespace {

// iconv_open reports failure with this value, and a converter that was never opened holds it too.
// NOLINTNEXTLINE(performance-no-int-to-ptr, misc-misplaced-const)
const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kChunk = 1024;

}  // namespace

IconvConversion::IconvConversion(const char* to, const char* from) : descriptor_(::iconv_open(to, from)) {
  if (descriptor_ == kClosed) {
    throw CodePageError(std::string("no conversion from ") + from + " to " + to);
  }
}

IconvConversion::IconvConversion(IconvConversion&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, kClosed)) {}

IconvConversion& IconvConversion::operator=(IconvConversion&& other) noexcept {
  // The descriptor held until now goes to other, whose destructor closes it.
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

IconvConversion::~IconvConversion() {
  if (descriptor_ != kClosed) ::iconv_close(descriptor_);
}

void IconvConversion::Reset() noexcept { ::iconv(descriptor_, nullptr, nullptr, nullptr, nullptr); }

std::size_t IconvConversion::Convert(std::string_view input, std::string& output) {
  // iconv takes a pointer to non-constant input but only reads through it.
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char chunk[kChunk];
    char* out = chunk;
    std::size_t outLeft = sizeof chunk;
    const std::size_t result = ::iconv(descriptor_, &in, &inLeft, &out, &outLeft);
    // Saved at once, because append may allocate and change errno.
    const int error = errno;
    output.append(chunk, static_cast<std::size_t>(out - chunk));
    // Just a full buffer (E2BIG) calls for another round. 3000 ASCII bytes going to a single-byte
    // encoding leave in chunks of 1024, 1024 and 952. Any other error ends the loop with the
    // offending unit unread: "ab", a bad byte and "cd" return 2.
    if (result != static_cast<std::size_t>(-1) || error != E2BIG) break;
  }
  return input.size() - inLeft;
}

void IconvConversion::Finish(std::string& output) {
  char chunk[kChunk];
  char* out = chunk;
  std::size_t outLeft = sizeof chunk;
  ::iconv(descriptor_, nullptr, nullptr, &out, &outLeft);
  output.append(chunk, static_cast<std::size_t>(out - chunk));
}

}  // namespace zel::pivra::platform
