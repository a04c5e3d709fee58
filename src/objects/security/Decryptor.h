// Opening documents protected by the standard security handler (ISO 32000-1, 7.6.3), revisions 2 and 3 with
// RC4. The decryptor checks the Encrypt dictionary, finds out which password matches, derives the file key
// once and then decrypts each string and stream of the document with its object's key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "objects/ZosException.h"
#include "objects/ZosObj.h"
#include "objects/security/StandardKeys.h"

namespace zel::pivra::objects {

// The entries of an Encrypt dictionary that the standard handler reads. The document reader sets a field only
// when the entry has the expected kind: an integer for V, Length and P, a number for R, a string for O and U,
// a name for Filter. Since R is the one entry whose absence and wrong kind are reported differently, the
// reader also sets rPresent whenever the dictionary has an R entry, of whatever kind.
struct EncryptionDictionary {
  std::string filter;
  std::optional<long> v;
  std::optional<long> length;
  std::optional<double> r;
  bool rPresent = false;
  std::optional<long> p;
  std::optional<std::string> o;
  std::optional<std::string> u;
};

class Decryptor {
 public:
  class Exception : public ZosException {};
  class InvalidEncryption : public Exception {
   public:
    const char* Message() const noexcept override { return "Invalid encryption object"; }
  };
  class WrongPassword : public Exception {
   public:
    const char* Message() const noexcept override { return "File encrypted - no matching password"; }
  };

  // Checks the dictionary and the password, tried first as the owner password, then as the user password,
  // the empty password before it in each role. Throws InvalidEncryption for a malformed dictionary (V 4 and
  // 5, that is AES and crypt filters, among them), WrongPassword when nothing matches, and
  // UnsupportedRevision for revision 4 or a dictionary without R.
  Decryptor(const EncryptionDictionary& dictionary, std::string_view firstId, std::string_view password);

  // P as the dictionary gives it, or -4 (everything allowed) when the owner password matched.
  std::int32_t Permissions() const { return ownerMatched_ ? -4 : permissions_; }
  bool OwnerMatched() const { return ownerMatched_; }

  // Decrypts a string's or a stream's bytes in place with the key of the object they belong to.
  void Decrypt(ZosObjectId id, std::span<std::uint8_t> bytes) const { CryptObjectBytes(fileKey_, id, bytes); }
  void Decrypt(ZosObjectId id, std::string& bytes) const { CryptObjectBytes(fileKey_, id, bytes); }

  std::span<const std::uint8_t> FileKey() const& { return fileKey_; }
  std::span<const std::uint8_t> FileKey() const&& = delete;
  StandardRevision Revision() const { return revision_; }

 private:
  bool TryUserPassword(const PasswordBlock& paddedUser, const PasswordBlock& owner, const PasswordBlock& user,
                       std::string_view firstId);

  StandardRevision revision_ = StandardRevision::k2;
  std::size_t keyBytes_ = 5;
  std::int32_t permissions_ = -4;
  bool ownerMatched_ = false;
  CryptKey fileKey_;
};

}  // namespace zel::pivra::objects
