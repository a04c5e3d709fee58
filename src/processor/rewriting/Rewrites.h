// Whole-file rewrites: each writes a complete new file from its header to one cross-reference section.
// The input may be the output: the result takes its place only once it is complete.
#pragma once

#include <string>

#include "objects/security/PermissionFlags.h"
#include "objects/security/StandardSecurityHandler.h"

namespace zel::pivra::processor {

class DocumentHandOver;

// Keeps only the objects reachable from the trailer, renumbered densely in the order of their old numbers
// (kept as they are in an encrypted file, which stays encrypted with the same keys). Raises -20 for an
// encrypted file opened without every permission.
// With a hand-over, the document that the step before left for the input is read on from where it was.
void OptimizeDocument(const std::string& input, const std::string& output, const std::string& password,
                      DocumentHandOver* handOver = nullptr);

struct EncryptionRequest {
  std::string userPassword;
  std::string ownerPassword;  // empty: the user password is the owner's too
  objects::EncryptionMode mode = objects::EncryptionMode::k128Bit;
  objects::PermissionChoices permissions;
};

// Writes every object of an unencrypted file encrypted with the standard security handler, RC4 with 40-bit
// (revision 2) or 128-bit keys (revision 3). Raises -3 for an unknown mode, -18 for an encrypted input.
// An object that cannot be read is left out where nothing reaches it (ListedObjects), like a null one.
void EncryptDocument(const std::string& input, const std::string& output, const EncryptionRequest& request);

// Writes every object of an encrypted file in plain form, strings in hexadecimal; free numbers, and an object
// that cannot be read where nothing reaches it (ListedObjects), are null objects. An unencrypted input writes
// nothing: the output stays as it is. Raises -20 unless the password given holds every permission.
void DecryptDocument(const std::string& input, const std::string& output, const std::string& password);

}  // namespace zel::pivra::processor
