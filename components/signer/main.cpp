// The signing tool of the "Security" companion folder: the few commands with which the library extracts a
// signer's certificates and key from a PKCS#12 identity, reads the signer's name, digests the signed bytes of
// a PDF file and signs that digest. It takes its secrets from descriptors and files, never from its
// command line, and exits with status 0 only when its output is complete.
#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Commands.h"
#include "ToolError.h"

namespace {

using zel::pivra::signer::Arguments;

// The random-seed file that the caller names in RANDFILE is read before and refreshed after a signature.
void WithSeedFile(void (*command)(const Arguments&), const Arguments& arguments) {
  const char* seed = std::getenv("RANDFILE");
  if (seed != nullptr && *seed != '\0') RAND_load_file(seed, 1024);
  command(arguments);
  if (seed != nullptr && *seed != '\0') RAND_write_file(seed);
}

}  // namespace

int main(int argc, char** argv) {
  namespace signer = zel::pivra::signer;
  try {
    if (argc < 2) throw signer::ToolError("usage: pkcs12 | x509 | crl2pkcs7 | sha1, with their options");
    const std::string command = argv[1];
    const Arguments arguments(std::vector<std::string>(argv + 2, argv + argc));
    if (command == "pkcs12") {
      signer::ExtractFromIdentity(arguments);
    } else if (command == "x509") {
      signer::WriteCertificateText(arguments);
    } else if (command == "crl2pkcs7") {
      WithSeedFile(&signer::SignDigest, arguments);
    } else if (command == "sha1") {
      signer::WriteDigest(arguments);
    } else {
      throw signer::ToolError("unknown command " + command);
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
