// The P value of a new Encrypt dictionary (ISO 32000-1, 7.6.3.2, Table 22) from the caller's choices.
#pragma once

#include <cstdint>

#include "objects/security/StandardSecurityHandler.h"

namespace zel::pivra::objects {

// Each choice is 0 to grant the permission fully, 1 to refuse it, and any other value for the limited form
// that 128-bit keys can express (form filling, extraction for accessibility, assembly, low-quality printing).
struct PermissionChoices {
  int annotation = 0;
  int extraction = 0;
  int modification = 0;
  int printing = 0;
};

// Only the bits of the permissions are set; all others, the reserved bits among them, are 0. A mode other
// than the two known ones gives -4.
std::int32_t ComputePermissionFlags(EncryptionMode mode, const PermissionChoices& choices);

}  // namespace zel::pivra::objects
