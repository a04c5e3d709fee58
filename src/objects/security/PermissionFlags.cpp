/*
 * Maps the caller's four choices to the bits of a P value, depending on the key mode. In 40-bit
 * mode a choice sets its single bit only when it is 0. In 128-bit mode each choice controls two
 * bits, one for the limited form and one for the full permission, and the two predicates decide
 * which of them are set.
 */
#include "objects/security/PermissionFlags.h"

namespace zel::pivra::objects {
namespace {

// Bit positions of Table 22, counted from 1.
enum class PermissionBit {
  kPrint = 3,
  kModify = 4,
  kCopy = 5,
  kAnnotate = 6,
  kFillForms = 9,
  kExtractForAccessibility = 10,
  kAssemble = 11,
  kPrintHighQuality = 12,
};

bool Granted(int choice) { return choice == 0; }
// True for 0 and for the limited form, so a choice of 2 passes here but not in Granted.
bool NotRefused(int choice) { return choice != 1; }

class Flags {
 public:
  Flags& Set(PermissionBit bit, bool set) {
    // Table positions start at 1, shifts at 0: kPrint, position 3, becomes 1 << 2 = 4.
    if (set) value_ |= std::uint32_t{1} << (static_cast<int>(bit) - 1);
    return *this;
  }
  std::int32_t Value() const { return static_cast<std::int32_t>(value_); }

 private:
  std::uint32_t value_ = 0;
};

}  // namespace

std::int32_t ComputePermissionFlags(EncryptionMode mode, const PermissionChoices& choices) {
  Flags flags;
  switch (mode) {
    case EncryptionMode::k40Bit:
      // Revision 2 knows only the four basic permissions.
      return flags.Set(PermissionBit::kPrint, Granted(choices.printing))
          .Set(PermissionBit::kModify, Granted(choices.modification))
          .Set(PermissionBit::kCopy, Granted(choices.extraction))
          .Set(PermissionBit::kAnnotate, Granted(choices.annotation))
          .Value();
    case EncryptionMode::k128Bit:
      // Printing 2 sets kPrint but not kPrintHighQuality. All choices 0 give 60 + 3840 = 3900,
      // against 60 in 40-bit mode.
      return flags.Set(PermissionBit::kPrint, NotRefused(choices.printing))
          .Set(PermissionBit::kModify, Granted(choices.modification))
          .Set(PermissionBit::kCopy, Granted(choices.extraction))
          .Set(PermissionBit::kAnnotate, Granted(choices.annotation))
          .Set(PermissionBit::kFillForms, NotRefused(choices.annotation))
          .Set(PermissionBit::kExtractForAccessibility, NotRefused(choices.extraction))
          .Set(PermissionBit::kAssemble, NotRefused(choices.modification))
          .Set(PermissionBit::kPrintHighQuality, Granted(choices.printing))
          .Value();
  }
  // Reached only when mode holds a value outside the two cases.
  return -4;
}

}  // namespace zel::pivra::objects
