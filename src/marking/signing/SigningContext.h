// The signing tool of the "Security" companion folder and the files of one signing: the identity's
// certificates, the digest, the signature and the signed bytes, each a "ZDS" file of the private temporary
// folder, and the private key, which lies in an anonymous file in memory and never on a disk.
//
// The tool is started with an argument vector, its folder as working folder and RANDFILE naming the
// random-seed file in its environment alone; the password reaches it through a descriptor
// ("-passin fd:3") and the key as "/dev/fd/4". A run that fails or outlives its time raises -38.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/UniqueFd.h"

namespace zel::pivra::marking {

struct SignerIdentity {
  std::string path;      // the PKCS#12 file, as UTF-8
  std::string password;  // UTF-8
};

class SigningContext {
 public:
  // Finds the tool and makes the files. Raises -38 when the tool is missing or a file cannot be made.
  explicit SigningContext(SignerIdentity identity);
  ~SigningContext();
  SigningContext(const SigningContext&) = delete;
  SigningContext& operator=(const SigningContext&) = delete;

  // Takes the certificates and the key out of the identity and returns the common name of the signer's
  // subject (empty when it has none). A wrong password, like any failed run, raises -38.
  std::u16string ExtractSigner();
  // Signs a placeholder digest longer than a SHA-1 digest, with the same key and certificates, and returns
  // the number of hexadecimal digits of that signature: enough for the real one.
  std::size_t MeasureTrialSignature();

  // The file in which the signed bytes are laid out for the digest.
  const std::string& SignedBytesFile() const& { return signedBytes_; }
  const std::string& SignedBytesFile() const&& = delete;
  // The SHA-1 digest of that file.
  std::string DigestSignedBytes();
  // The DER bytes of the detached signature over the last digest, with the signing time (seconds since 1970).
  std::string Sign(std::uint32_t time);

 private:
  enum class Secrets { kNone, kKey, kPasswordAndKey };
  void Run(std::vector<std::string> words, std::chrono::milliseconds timeout, Secrets secrets);

  SignerIdentity identity_;
  std::string tool_;
  std::string folder_;
  std::vector<std::string> files_;  // every file below, removed with the context
  std::string certificateText_;     // X
  std::string digest_;              // G
  std::string signature_;           // D
  std::string signedBytes_;         // B
  std::string certificates_;        // C
  std::string seed_;                // R
  platform::UniqueFd key_;          // K
};

}  // namespace zel::pivra::marking
