// The independent judges of a signed file, and the identities the tests sign with, made by the stock
// openssl program.
#pragma once

#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace zel::pivra::testing {

struct CommandResult {
  int status = -1;
  std::string output;  // standard output and error
};

// Runs the words as a command (each quoted for the shell) and collects what it prints.
CommandResult RunCommand(const std::vector<std::string>& words);
bool HaveProgram(const std::string& name);

struct Identity {
  std::string file;  // PKCS#12
  std::string password;
  std::string ca;  // the certificate that issued the signer's, or empty for a self-signed one
};

// A self-signed RSA identity of "/C=US/O=Example/CN=Jérôme Roe", its common name last.
Identity MakeRsaIdentity(const ScratchFolder& folder);
// An EC (P-256) identity issued by a CA of its own, the CA's certificate in the file, protected with the
// older algorithms (RC2, 3DES) that only the legacy provider reads.
Identity MakeLegacyEcIdentityWithChain(const ScratchFolder& folder);

// The signature of a signed file's last signature dictionary, and the bytes its ByteRange covers.
struct SignedParts {
  std::string signature;  // DER, the hole's trailing zeros removed
  std::string signedBytes;
};
SignedParts LastSignature(const std::string& pdf);

}  // namespace zel::pivra::testing
