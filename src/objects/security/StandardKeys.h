// The computations of the standard security handler that reading and writing share (ISO 32000-1, 7.6.3,
// revisions 2 and 3, RC4 only).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "objects/ZosObj.h"
#include "objects/security/Rc4.h"

namespace zel::pivra::objects {

enum class StandardRevision { k2 = 2, k3 = 3 };

// A password padded to 32 bytes; the O and U entries have the same size.
using PasswordBlock = std::array<std::uint8_t, 32>;
// The file key, or the key derived from an owner password: 5 to 16 bytes.
using CryptKey = std::vector<std::uint8_t>;

// 7.6.3.3, Algorithm 2, step a: the first 32 bytes of the password, completed from the padding string.
PasswordBlock PadPassword(std::string_view password);

// Algorithm 2: the file key from a padded user password and the dictionary's O, P and first ID string.
CryptKey ComputeFileKey(const PasswordBlock& paddedUser, const PasswordBlock& owner, std::int32_t permissions,
                        std::string_view fileId, StandardRevision revision, std::size_t keyBytes);

// Algorithm 3, steps a to d: the keyBytes-byte key that an owner password gives for encrypting O.
CryptKey ComputeOwnerKey(std::string_view ownerPassword, StandardRevision revision, std::size_t keyBytes);

// Algorithm 3, steps e to g, and Algorithm 7, step b: encrypts a padded user password into O, or recovers it
// from O. Each pass XORs with an RC4 key stream and XOR commutes, so the order of the passes does not matter
// and one function serves both directions.
PasswordBlock CryptWithOwnerKey(std::span<const std::uint8_t> ownerKey, const PasswordBlock& block,
                                StandardRevision revision);

// Algorithms 4 and 5: the U entry that a file key gives.
PasswordBlock ComputeUserEntry(std::span<const std::uint8_t> fileKey, std::string_view fileId,
                               StandardRevision revision);

// Algorithm 6: revision 3 compares only the first 16 bytes, the rest being arbitrary padding.
bool UserEntryMatches(const PasswordBlock& computed, const PasswordBlock& stored, StandardRevision revision);

// Algorithm 1: the key of one object, scheduled once for all of its strings and streams. Crypt encrypts or
// decrypts bytes in place, each call from the start of the key stream.
class ObjectCipher {
 public:
  ObjectCipher(std::span<const std::uint8_t> fileKey, ZosObjectId id);
  void Crypt(std::span<std::uint8_t> bytes) const { Rc4(schedule_).Crypt(bytes); }
  void Crypt(std::string& bytes) const { Rc4(schedule_).Crypt(bytes); }
  // The key stream from its start, for bytes that come in pieces.
  Rc4 Stream() const { return schedule_; }

 private:
  Rc4 schedule_;
};

// Algorithm 1 for one string or stream of an object.
void CryptObjectBytes(std::span<const std::uint8_t> fileKey, ZosObjectId id, std::span<std::uint8_t> bytes);
void CryptObjectBytes(std::span<const std::uint8_t> fileKey, ZosObjectId id, std::string& bytes);

}  // namespace zel::pivra::objects
