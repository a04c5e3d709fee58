/*
 * Turns an Encrypt dictionary and a password into the file key, or throws. The constructor checks
 * the entries first, then tries the candidates as owner passwords and after that as user
 * passwords. Both roles end in TryUserPassword, since an owner password serves only to recover the
 * padded user password from O. Revision, key length and permissions must be stored before the
 * first try, because the key is computed from them.
 */
#include "objects/security/Decryptor.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "objects/security/UnsupportedRevision.h"

namespace zel::pivra::objects {
namespace {

[[noreturn]] void Refuse() { throw Decryptor::InvalidEncryption(); }

// V 1 and 2 are RC4 with the standard handler alone; V 4 and 5 bring crypt filters and AES.
void CheckVersion(const EncryptionDictionary& dictionary) {
  // A missing V counts as 2, so Length then decides the key size.
  const long version = dictionary.v.value_or(2);
  if (version != 1 && version != 2) Refuse();
}

std::size_t ReadKeyBytes(const EncryptionDictionary& dictionary) {
  const long bits = dictionary.length.value_or(40);
  // Only whole bytes pass: 128 bits give 16, a missing Length gives 5, and 44 is refused.
  if (bits < 40 || bits > 128 || bits % 8 != 0) Refuse();
  return static_cast<std::size_t>(bits / 8);
}

// R may be written as a real number; its fraction is ignored.
int ReadRevision(const EncryptionDictionary& dictionary) {
  if (!dictionary.r) {
    if (dictionary.rPresent) Refuse();
    throw UnsupportedRevision("Missing revision");
  }
  const double revision = std::trunc(*dictionary.r);
  // The negated range refuses NaN too. 3.7 has become 3 and passes; 4 also passes here and is
  // turned down later by the constructor.
  if (!(revision >= 2 && revision <= 4)) Refuse();
  return static_cast<int>(revision);
}

// Producers write P as a signed or as an unsigned 32-bit number; only its four bytes count.
std::int32_t ReadPermissions(const EncryptionDictionary& dictionary) {
  if (!dictionary.p) Refuse();
  const long p = *dictionary.p;
  if (p < std::numeric_limits<std::int32_t>::min() || p > long{std::numeric_limits<std::uint32_t>::max()}) Refuse();
  // 4294967292 and -4 both end up as -4.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p));
}

PasswordBlock ReadPasswordEntry(const std::optional<std::string>& entry) {
  PasswordBlock block{};
  if (!entry || entry->size() != block.size()) Refuse();
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>((*entry)[i]);
  return block;
}

}  // namespace

Decryptor::Decryptor(const EncryptionDictionary& dictionary, std::string_view firstId, std::string_view password) {
  if (dictionary.filter != "Standard") Refuse();
  CheckVersion(dictionary);
  const std::size_t lengthBytes = ReadKeyBytes(dictionary);
  const int revision = ReadRevision(dictionary);
  permissions_ = ReadPermissions(dictionary);
  const PasswordBlock owner = ReadPasswordEntry(dictionary.o);
  const PasswordBlock user = ReadPasswordEntry(dictionary.u);
  // Placed after the checks of P, O and U, so that a malformed dictionary of revision 4 is
  // reported as InvalidEncryption. Past this line the revision is 2 or 3.
  if (revision == 4) throw UnsupportedRevision("Bad revision");
  revision_ = static_cast<StandardRevision>(revision);
  // ISO 32000-1, Table 20: Length applies to V 2 and 3 only; V 1 keys are always 40 bits.
  keyBytes_ = dictionary.v == 1 ? 5 : lengthBytes;

  const std::array<std::string_view, 2> passwords = {std::string_view(), password};
  // With an empty password the second candidate would only repeat the first.
  const auto candidates = std::span(passwords).first(password.empty() ? 1 : 2);
  for (const std::string_view candidate : candidates) {
    const CryptKey ownerKey = ComputeOwnerKey(candidate, revision_, keyBytes_);
    if (TryUserPassword(CryptWithOwnerKey(ownerKey, owner, revision_), owner, user, firstId)) {
      ownerMatched_ = true;
      return;
    }
  }
  for (const std::string_view candidate : candidates) {
    if (TryUserPassword(PadPassword(candidate), owner, user, firstId)) return;
  }
  throw WrongPassword();
}

bool Decryptor::TryUserPassword(const PasswordBlock& paddedUser, const PasswordBlock& owner, const PasswordBlock& user,
                                std::string_view firstId) {
  CryptKey fileKey = ComputeFileKey(paddedUser, owner, permissions_, firstId, revision_, keyBytes_);
  if (!UserEntryMatches(ComputeUserEntry(fileKey, firstId, revision_), user, revision_)) return false;
  // Stored only on a match, so a failed candidate leaves fileKey_ as it was.
  fileKey_ = std::move(fileKey);
  return true;
}

}  // namespace zel::pivra::objects
