// ISO 32000-1, 7.4.4: zlib/deflate data. A damaged stream gives the bytes inflated before the damage.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {

namespace {

constexpr std::size_t kPiece = std::size_t{16} * 1024;
constexpr std::size_t kMaxCall = std::numeric_limits<uInt>::max();
constexpr std::size_t kExpectedRatio = 4;
constexpr std::size_t kMaxFirstReserve = std::size_t{16} * 1024 * 1024;

// The two bytes of a zlib header (RFC 1950, 2.2) that names deflate data and no preset dictionary.
bool IsPlainZlibHeader(std::string_view input) {
  if (input.size() < 2) return false;
  const auto method = static_cast<unsigned char>(input[0]);
  const auto flags = static_cast<unsigned char>(input[1]);
  return (method & 0x0F) == 8 && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0 && (flags & 0x20) == 0;
}

// Owns a zlib inflate state for the length of one decoding. Behind a plain header the deflate data is
// inflated raw: the checksum at its end would only be computed to be ignored, since a damaged stream gives
// what was inflated anyway. Anything else goes to zlib as it is, which judges the header.
class Inflater {
 public:
  explicit Inflater(std::string_view& input) {
    if (IsPlainZlibHeader(input)) {
      ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
      input.remove_prefix(2);
    } else {
      ready_ = inflateInit(&stream_) == Z_OK;
    }
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater() {
    if (ready_) inflateEnd(&stream_);
  }
  bool Ready() const { return ready_; }
  z_stream& Stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

std::string FlateDecode(std::string_view input, std::size_t limit) {
  Inflater inflater(input);
  if (!inflater.Ready()) throw ZosLimitExceeded("Out of memory for inflating");
  z_stream& zs = inflater.Stream();
  // Each call inflates into a piece on the stack that is then appended: a buffer grown ahead of the data
  // would be cleared, and its memory touched, in full, however little of it the data takes.
  std::array<char, kPiece> piece;  // NOLINT(cppcoreguidelines-pro-type-member-init): zlib writes before it is read
  // Reserving touches no memory, and each growth of the output copies what was made into new pages: a
  // large stream's output starts at a common ratio of deflate, within a bound that keeps it from reserving
  // far ahead. A small one grows as it is made, so that what it keeps of its reservation stays small.
  std::string output;
  if (input.size() >= kPiece) output.reserve(std::min({limit, kMaxFirstReserve, input.size() * kExpectedRatio}));
  std::size_t consumed = 0;
  for (;;) {
    // zlib counts in 32 bits; hand it at most that much at a time.
    const std::size_t inChunk = std::min(input.size() - consumed, kMaxCall);
    zs.next_in = reinterpret_cast<const Bytef*>(input.data() + consumed);
    zs.avail_in = static_cast<uInt>(inChunk);
    zs.next_out = reinterpret_cast<Bytef*>(piece.data());
    zs.avail_out = static_cast<uInt>(piece.size());
    const int result = inflate(&zs, Z_SYNC_FLUSH);
    consumed += inChunk - zs.avail_in;
    const std::size_t made = piece.size() - zs.avail_out;
    if (made > limit - std::min(limit, output.size())) throw ZosLimitExceeded("Decoded stream too large");
    output.append(piece.data(), made);
    if (result != Z_OK) break;  // the end of the data, damage, or no input left to make progress with
    if (zs.avail_out != 0 && consumed == input.size()) break;  // truncated: all input used, room left
  }
  return output;
}

}  // namespace zel::pivra::objects::filters
