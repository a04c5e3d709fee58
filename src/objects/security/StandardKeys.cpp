/*
 * Derives the keys and entries of password encryption by chaining MD5 digests and RC4 passes. For
 * writing, the order is fixed: ComputeOwnerKey gives the key under which CryptWithOwnerKey makes
 * O, ComputeFileKey hashes O with the padded user password, permissions and file ID, and
 * ComputeUserEntry makes U from the file key. UserEntryMatches compares a computed U with a stored
 * one. The object functions salt the file key with an object's number and generation. The
 * functions share constants but no changing state.
 */
#include "objects/security/StandardKeys.h"

#include <algorithm>

#include "objects/security/Md5.h"
#include "objects/security/Rc4.h"

namespace zel::pivra::objects {
namespace {

// ISO 32000-1, 7.6.3.3, Algorithm 2, step a.
constexpr PasswordBlock kPadding = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                    0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                    0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

constexpr int kRevision3Rehashes = 50;
constexpr int kRevision3ExtraPasses = 19;

// Revision 3 hashes the digest 50 more times, each time over its first `hashedBytes` bytes.
void Rehash(Md5Digest& digest, StandardRevision revision, std::size_t hashedBytes) {
  if (revision != StandardRevision::k3) return;
  for (int round = 0; round < kRevision3Rehashes; ++round) {
    // Each round hashes the start of the previous round's digest, so the rounds cannot be merged
    // or skipped.
    digest = ComputeMD5Digest(std::span<const std::uint8_t>(digest.data(), hashedBytes));
  }
}

// One RC4 pass with the key; revision 3 adds 19 passes with the key's bytes XORed with 1 to 19.
void CryptPasses(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes, StandardRevision revision) {
  Rc4(key).Crypt(bytes);
  if (revision != StandardRevision::k3) return;
  CryptKey passKey(key.begin(), key.end());
  for (int pass = 1; pass <= kRevision3ExtraPasses; ++pass) {
    // Each pass key comes from the original key, not from the previous pass key: accumulated XORs
    // would cancel out, as 1 ^ 2 ^ 3 is 0 and pass 3 would use the plain key again.
    for (std::size_t i = 0; i < key.size(); ++i) passKey[i] = static_cast<std::uint8_t>(key[i] ^ pass);
    // A new Rc4 for each pass starts its key stream at the beginning; reusing one would continue
    // the stream.
    Rc4(passKey).Crypt(bytes);
  }
}

}  // namespace

PasswordBlock PadPassword(std::string_view password) {
  PasswordBlock padded{};
  const std::size_t length = std::min(password.size(), padded.size());
  std::copy_n(password.begin(), length, padded.begin());
  // A 5-byte password is followed by the first 27 padding bytes, an empty one gives the whole
  // padding string, and one of 32 bytes or more leaves no room for padding.
  std::copy_n(kPadding.begin(), padded.size() - length, padded.begin() + static_cast<std::ptrdiff_t>(length));
  return padded;
}

CryptKey ComputeFileKey(const PasswordBlock& paddedUser, const PasswordBlock& owner, std::int32_t permissions,
                        std::string_view fileId, StandardRevision revision, std::size_t keyBytes) {
  // The key is cut from a 16-byte digest, so a larger request is lowered to 16 before Rehash and
  // the final copy read that many bytes.
  keyBytes = std::min(keyBytes, Md5Digest().size());
  Md5 md5;
  md5.Update(paddedUser);
  md5.Update(owner);
  const auto p = static_cast<std::uint32_t>(permissions);
  // P enters the digest low byte first on every platform: -4 is 0xFFFFFFFC and gives FC FF FF FF.
  const std::array<std::uint8_t, 4> pBytes = {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                                              static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
  md5.Update(pBytes);
  md5.Update(fileId);
  Md5Digest digest = md5.Final();
  Rehash(digest, revision, keyBytes);
  return CryptKey(digest.begin(), digest.begin() + static_cast<std::ptrdiff_t>(keyBytes));
}

CryptKey ComputeOwnerKey(std::string_view ownerPassword, StandardRevision revision, std::size_t keyBytes) {
  keyBytes = std::min(keyBytes, Md5Digest().size());
  Md5Digest digest = ComputeMD5Digest(PadPassword(ownerPassword));
  // The rounds hash the first n bytes, as in Algorithm 2, not the whole digest: that is what producers and
  // readers do, and it makes a difference only for revision 3 keys shorter than 128 bits.
  Rehash(digest, revision, keyBytes);
  return CryptKey(digest.begin(), digest.begin() + static_cast<std::ptrdiff_t>(keyBytes));
}

PasswordBlock CryptWithOwnerKey(std::span<const std::uint8_t> ownerKey, const PasswordBlock& block,
                                StandardRevision revision) {
  PasswordBlock result = block;
  CryptPasses(ownerKey, result, revision);
  return result;
}

PasswordBlock ComputeUserEntry(std::span<const std::uint8_t> fileKey, std::string_view fileId,
                               StandardRevision revision) {
  // For revision 2, U is the padding string under one RC4 pass, so the owner key function serves
  // here with the file key.
  if (revision == StandardRevision::k2) return CryptWithOwnerKey(fileKey, kPadding, revision);
  Md5 md5;
  md5.Update(kPadding);
  md5.Update(fileId);
  Md5Digest digest = md5.Final();
  CryptPasses(fileKey, digest, revision);
  // Only 16 bytes are computed for revision 3; the other 16 stay zero, and UserEntryMatches leaves
  // them out.
  PasswordBlock entry{};
  std::copy(digest.begin(), digest.end(), entry.begin());
  return entry;
}

bool UserEntryMatches(const PasswordBlock& computed, const PasswordBlock& stored, StandardRevision revision) {
  const std::size_t compared = revision == StandardRevision::k2 ? computed.size() : 16;
  return std::equal(computed.begin(), computed.begin() + static_cast<std::ptrdiff_t>(compared), stored.begin());
}

namespace {

Rc4 ObjectSchedule(std::span<const std::uint8_t> fileKey, ZosObjectId id) {
  Md5 md5;
  md5.Update(fileKey);
  // The low three bytes of the number and the low two of the generation, low byte first: object
  // 258, generation 0 gives 02 01 00 00 00.
  const std::array<std::uint8_t, 5> salt = {
      static_cast<std::uint8_t>(id.number), static_cast<std::uint8_t>(id.number >> 8),
      static_cast<std::uint8_t>(id.number >> 16), static_cast<std::uint8_t>(id.generation),
      static_cast<std::uint8_t>(id.generation >> 8)};
  md5.Update(salt);
  const Md5Digest digest = md5.Final();
  // The object key is 5 bytes longer than the file key, up to the digest's size: 5 bytes give 10,
  // while 16 would give 21 and are held to 16.
  const std::size_t keyBytes = std::min(fileKey.size() + salt.size(), digest.size());
  return Rc4(std::span(digest.data(), keyBytes));
}

}  // namespace

ObjectCipher::ObjectCipher(std::span<const std::uint8_t> fileKey, ZosObjectId id)
    : schedule_(ObjectSchedule(fileKey, id)) {}

void CryptObjectBytes(std::span<const std::uint8_t> fileKey, ZosObjectId id, std::span<std::uint8_t> bytes) {
  ObjectCipher(fileKey, id).Crypt(bytes);
}

void CryptObjectBytes(std::span<const std::uint8_t> fileKey, ZosObjectId id, std::string& bytes) {
  CryptObjectBytes(fileKey, id, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace zel::pivra::objects
