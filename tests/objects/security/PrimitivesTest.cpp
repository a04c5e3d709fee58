/*
 * Checks the MD5 and RC4 code against published vectors and then against itself with the input cut
 * into pieces. Both classes carry state from call to call, so the cuts are placed around the
 * 64-byte block of MD5 and the 256-byte state of RC4, where an error in carrying over would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/security/Md5.h"
#include "objects/security/Rc4.h"
#include "objects/security/SecurityFixtures.h"

namespace zel::pivra::objects {
namespace {

using testing::FromHex;
using testing::ToHex;

std::string Hex(const Md5Digest& digest) { return ToHex(std::string(digest.begin(), digest.end())); }

// 55 bytes are the longest message whose padding fits one block: 55 + 1 marker byte + 8 length
// bytes = 64. With 56 bytes the padding spills into a second block, and 64 bytes fill a block
// before any padding.
TEST(Md5, MatchesReferenceSuite) {
  // RFC 1321, A.5, with lengths around the 56-byte padding boundary.
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
  };
  for (const auto& [message, digest] : cases) EXPECT_EQ(Hex(ComputeMD5Digest(message)), digest) << message.size();
}

TEST(Md5, PiecesGiveTheSameDigestAndFinalStartsOver) {
  std::string message;
  for (int i = 0; i < 300; ++i) message.push_back(static_cast<char>(i * 7));
  const Md5Digest whole = ComputeMD5Digest(message);
  // The splits leave the buffer almost full, exactly full or one byte past a block. At 129 two
  // blocks and one byte go in first; at 299 a single byte is left for the second call.
  for (std::size_t split : {1u, 55u, 63u, 64u, 65u, 129u, 299u}) {
    Md5 md5;
    md5.Update(std::string_view(message).substr(0, split));
    md5.Update(std::string_view(message).substr(split));
    EXPECT_EQ(md5.Final(), whole) << split;
    // The first Final has reset the object, so a second one without any Update gives the digest of
    // the empty message.
    EXPECT_EQ(md5.Final(), ComputeMD5Digest(""));
  }
}

TEST(Rc4, MatchesKnownKeyStreams) {
  const struct {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
  };
  for (const auto& c : cases) {
    const std::string key = c.key;
    std::string bytes = c.plain;
    // Crypt works in place and advances the key stream, hence a new Rc4 for each row.
    Rc4(std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size())).Crypt(bytes);
    EXPECT_EQ(ToHex(bytes), c.cipher);
  }
}

TEST(Rc4, ConsecutiveCallsContinueTheStream) {
  const std::string key = FromHex("0102030405");
  const auto keyBytes = std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
  std::string whole(300, 'x');
  Rc4(keyBytes).Crypt(whole);
  std::string first(100, 'x');
  std::string second(200, 'x');
  Rc4 pieces(keyBytes);
  pieces.Crypt(first);
  pieces.Crypt(second);
  EXPECT_EQ(first + second, whole);
  // Encrypting twice with the same stream restores the text, because RC4 combines by exclusive or.
  // This needs a new object: an old one would go on from byte 300.
  Rc4(keyBytes).Crypt(whole);
  EXPECT_EQ(whole, std::string(300, 'x'));
}

TEST(Rc4, KeyStreamPastItsFirstTurnInAnyPieces) {
  // RFC 6229, the 40-bit key 0x0102030405: the stream at offsets 0, 240, 256 and 1008, where the index
  // into the state has turned round once and four times.
  const std::string key = FromHex("0102030405");
  const auto keyBytes = std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
  const struct {
    std::size_t offset;
    const char* stream;
  } expected[] = {
      {0, "b2396305f03dc027ccc3524a0a1118a8"},
      {240, "28cb1132c96ce286421dcaadb8b69eae"},
      {256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
      {1008, "45129048e6a0ed0b56b490338f078da5"},
  };
  // Sizes just below, at and above the 256-byte state, and 1100, which takes the whole input in
  // one call.
  for (const std::size_t piece : {1, 3, 254, 255, 256, 1100}) {
    SCOPED_TRACE(piece);
    // Zeros leave the key stream itself in the output. 1040 bytes reach past the last expected
    // sample, which ends at 1024.
    const std::string zeros(1024 + 16, '\0');
    std::string stream(zeros.size(), '\0');
    Rc4 rc4(keyBytes);
    for (std::size_t done = 0; done < zeros.size(); done += piece) {
      // The last piece may be shorter: with pieces of 254, four calls cover 1016 bytes and 24
      // remain.
      const std::size_t count = std::min(piece, zeros.size() - done);
      rc4.Crypt(reinterpret_cast<const std::uint8_t*>(zeros.data()) + done,
                reinterpret_cast<std::uint8_t*>(stream.data()) + done, count);
    }
    for (const auto& e : expected) EXPECT_EQ(ToHex(stream.substr(e.offset, 16)), e.stream) << e.offset;
  }
}

}  // namespace
}  // namespace zel::pivra::objects
