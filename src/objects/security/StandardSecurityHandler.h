// The writing side of the standard security handler (ISO 32000-1, 7.6.3, Algorithms 1 to 5): the O and U
// entries and the file key for new passwords, and the encryption of each object's strings and streams.
// Two configurations exist: 40-bit keys with revision 2 and 128-bit keys with revision 3.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "objects/ZosObj.h"
#include "objects/security/StandardKeys.h"

namespace zel::pivra::objects {

enum class EncryptionMode { k40Bit = 0, k128Bit = 1 };

class StandardSecurityHandler {
 public:
  // An empty owner password is replaced by the user password. Passwords count with their first 32 bytes.
  StandardSecurityHandler(EncryptionMode mode, std::int32_t permissions, std::string_view ownerPassword,
                          std::string_view userPassword, std::string_view fileId);

  // Encrypts a string's or a stream's bytes in place with the key of the object they are written in.
  void EncryptBuffer(ZosObjectId id, std::span<std::uint8_t> bytes) const { CryptObjectBytes(fileKey_, id, bytes); }
  void EncryptBuffer(ZosObjectId id, std::string& bytes) const { CryptObjectBytes(fileKey_, id, bytes); }

  // What the Encrypt dictionary carries: V 1 or 2, R, Length (written for 128-bit keys only), P, O and U.
  EncryptionMode Mode() const { return mode_; }
  int Version() const { return mode_ == EncryptionMode::k128Bit ? 2 : 1; }
  StandardRevision Revision() const { return revision_; }
  int KeyLengthBits() const { return static_cast<int>(fileKey_.size() * 8); }
  std::int32_t Permissions() const { return permissions_; }
  const PasswordBlock& OwnerEntry() const& { return owner_; }
  const PasswordBlock& OwnerEntry() const&& = delete;
  const PasswordBlock& UserEntry() const& { return user_; }
  const PasswordBlock& UserEntry() const&& = delete;
  std::span<const std::uint8_t> FileKey() const& { return fileKey_; }
  std::span<const std::uint8_t> FileKey() const&& = delete;

 private:
  EncryptionMode mode_;
  StandardRevision revision_;
  std::int32_t permissions_;
  PasswordBlock owner_{};
  PasswordBlock user_{};
  CryptKey fileKey_;
};

}  // namespace zel::pivra::objects
