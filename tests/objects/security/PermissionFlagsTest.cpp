/*
 * Checks how the four permission choices of an encryption mode combine into the integer of
 * permission bits. A table pairs choices with expected sums, so a new rule needs only a new row.
 */
#include <gtest/gtest.h>

#include "objects/security/PermissionFlags.h"

namespace zel::pivra::objects {
namespace {

TEST(ComputePermissionFlags, SetsOnlyThePermissionBits) {
  const struct {
    EncryptionMode mode;
    // In the order annotation, extraction, modification, printing: 0 grants in full, 1 refuses,
    // and 2 grants the limited form where the mode has one.
    PermissionChoices choices;
    // Full rights add up to 4 + 8 + 16 + 32 = 60 for 40-bit keys; 128-bit keys add 256 + 512 +
    // 1024 + 2048, which makes 3900.
    std::int32_t expected;
  } cases[] = {
      {EncryptionMode::k40Bit, {0, 0, 0, 0}, 60},
      {EncryptionMode::k40Bit, {1, 1, 1, 1}, 0},
      // 40-bit keys know no limited form: anything but 0 refuses.
      {EncryptionMode::k40Bit, {2, 2, 2, 2}, 0},
      {EncryptionMode::k40Bit, {0, 1, 1, 1}, 32},
      {EncryptionMode::k40Bit, {1, 1, 1, 0}, 4},
      {EncryptionMode::k128Bit, {0, 0, 0, 0}, 3900},
      {EncryptionMode::k128Bit, {1, 1, 1, 1}, 0},
      // The limited forms: form filling, accessibility, assembly, low-quality printing.
      {EncryptionMode::k128Bit, {2, 2, 2, 2}, 256 + 512 + 1024 + 4},
      {EncryptionMode::k128Bit, {2, 1, 1, 1}, 256},
      {EncryptionMode::k128Bit, {1, 2, 1, 1}, 512},
      {EncryptionMode::k128Bit, {1, 1, 2, 1}, 1024},
      {EncryptionMode::k128Bit, {1, 1, 1, 2}, 4},
      {EncryptionMode::k128Bit, {1, 1, 1, 0}, 4 + 2048},
      {EncryptionMode::k128Bit, {0, 1, 1, 1}, 32 + 256},
      {static_cast<EncryptionMode>(2), {0, 0, 0, 0}, -4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComputePermissionFlags(c.mode, c.choices), c.expected)
        << static_cast<int>(c.mode) << ": " << c.choices.annotation << c.choices.extraction << c.choices.modification
        << c.choices.printing;
  }
}

}  // namespace
}  // namespace zel::pivra::objects
