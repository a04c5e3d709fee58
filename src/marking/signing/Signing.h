// Signing a document: a signature field on the first page whose value is a detached PKCS#7 signature
// (ISO 32000-1, 12.8.1, 12.8.3.3) made with SHA-1 by the signing tool, added as an incremental update.
#pragma once

#include <cstdint>
#include <string>

#include "marking/signing/SigningContext.h"

namespace zel::pivra::marking {

struct SignatureRequest {
  std::string input;
  std::string output;
  SignerIdentity identity;
  std::u16string contact;  // left out when empty
  std::u16string location;
  std::u16string reason;
  bool visible = false;
  std::int32_t scalePercent = 100;  // of the picture's size at 96 pixels an inch
  double left = 0;                  // points from the left edge of the first page as displayed
  double top = 0;                   // points from its top edge down to the signature's top
  std::string bitmap;               // a BMP file, shown by a visible signature
};

// Raises -3 for a document without pages and for a visible signature whose bitmap cannot be read; -38 when
// the signature cannot be made (no tool, a wrong password, a failed or overlong tool run, a signature that
// does not fit), and the output is then as it was.
void AddSignatureField(const SignatureRequest& request);

}  // namespace zel::pivra::marking
