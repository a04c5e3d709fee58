/*
 * Computes O, the file key and U once, in the constructor. Each feeds the next, so the three
 * assignments must keep their order.
 */
#include "objects/security/StandardSecurityHandler.h"

namespace zel::pivra::objects {

StandardSecurityHandler::StandardSecurityHandler(EncryptionMode mode, std::int32_t permissions,
                                                 std::string_view ownerPassword, std::string_view userPassword,
                                                 std::string_view fileId)
    : mode_(mode),
      revision_(mode == EncryptionMode::k128Bit ? StandardRevision::k3 : StandardRevision::k2),
      permissions_(permissions) {
  // The key size follows the same test of the mode as revision_, which keeps the two in step.
  const std::size_t keyBytes = mode == EncryptionMode::k128Bit ? 16 : 5;
  const PasswordBlock paddedUser = PadPassword(userPassword);
  // With both passwords empty, the owner key comes from the padding string alone.
  const std::string_view owner = ownerPassword.empty() ? userPassword : ownerPassword;
  owner_ = CryptWithOwnerKey(ComputeOwnerKey(owner, revision_, keyBytes), paddedUser, revision_);
  fileKey_ = ComputeFileKey(paddedUser, owner_, permissions_, fileId, revision_, keyBytes);
  user_ = ComputeUserEntry(fileKey_, fileId, revision_);
}

}  // namespace zel::pivra::objects
