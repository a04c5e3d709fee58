/*
 * Builds a detached CMS signature for content that it never sees, from that content's digest, a
 * private key and a list of certificates. The inputs are read and checked first; then an empty
 * message gets its signer, the other certificates and the signed attributes, and is signed and
 * encoded. The attributes must be complete before signing, since the signature covers their
 * encoding and not the digest directly. A failure up to the encoding throws before the output is
 * written.
 */
#include <openssl/err.h>
#include <openssl/pem.h>

#include <charconv>
#include <cstdint>

#include "Commands.h"
#include "Crypto.h"
#include "ToolError.h"

namespace zel::pivra::signer {
namespace {

constexpr std::size_t kCertificatesLimit = 1 << 20;
constexpr std::size_t kKeyLimit = 1 << 20;
constexpr std::size_t kDigestLimit = 1024;

KeyPtr ReadKey(const std::string& path) {
  const std::string pem = ReadFile(path, kKeyLimit);
  const BioPtr bio = ReadingBio(pem);
  // PEM blocks of other types ahead of the key are skipped, so the file may hold certificates too.
  KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key) FailWithCryptoError("no private key in " + path);
  return key;
}

std::optional<std::int64_t> SigningTime(const Arguments& arguments) {
  const auto text = arguments.Value("-signtime");
  if (!text) return std::nullopt;
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
  // Parsing stops at the first character that is no digit, so "12x" gives 12 and only the end
  // check rejects it. A minus sign does parse, hence the test that turns "-5" away; a number
  // beyond 64 bits sets the error.
  if (text->empty() || error != std::errc() || end != text->data() + text->size() || seconds < 0) {
    throw ToolError("the signing time is a number of seconds since 1970");
  }
  return seconds;
}

// The certificate that belongs to the key; the others go into the signature as its chain.
std::size_t SignerIndex(const std::vector<CertificatePtr>& certificates, EVP_PKEY* key) {
  for (std::size_t index = 0; index < certificates.size(); ++index) {
    if (X509_check_private_key(certificates[index].get(), key) == 1) return index;
  }
  ERR_clear_error();
  throw ToolError("no certificate belongs to the private key");
}

void AddSignedAttributes(CMS_SignerInfo* signer, const std::string& digest, std::optional<std::int64_t> time) {
  // CMS requires these two attributes whenever there are signed ones. A length of -1 marks the
  // data as a finished ASN.1 object; the digest is raw bytes and gives its real length.
  if (CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_contentType, V_ASN1_OBJECT, OBJ_nid2obj(NID_pkcs7_data), -1) != 1 ||
      CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING, digest.data(),
                                  static_cast<int>(digest.size())) != 1) {
    FailWithCryptoError("cannot add the signed attributes");
  }
  // Without a time given, signing adds the present one.
  if (time) {
    // The result is a UTCTime for years up to 2049 and a GeneralizedTime from 2050 (2524608000
    // seconds) on, so the attribute takes its type from it.
    const std::unique_ptr<ASN1_TIME, CryptoFree> when(ASN1_TIME_set(nullptr, static_cast<time_t>(*time)));
    if (!when || CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_signingTime, when->type, when.get(), -1) != 1) {
      FailWithCryptoError("cannot add the signing time");
    }
  }
}

}  // namespace

void SignDigest(const Arguments& arguments) {
  arguments.Allow({"-nocrl", "-certfile", "-outform", "-out", "-signtime", "-privkey", "-digest"});
  if (arguments.Required("-outform") != "der") throw ToolError("the signature is written only as DER");
  const auto certificates = ReadCertificates(ReadFile(arguments.Required("-certfile"), kCertificatesLimit));
  const KeyPtr key = ReadKey(arguments.Required("-privkey"));
  const std::string digest = ReadFile(arguments.Required("-digest"), kDigestLimit);
  if (digest.empty()) throw ToolError("the digest is empty");
  const std::optional<std::int64_t> time = SigningTime(arguments);
  const std::size_t signerIndex = SignerIndex(certificates, key.get());

  // A partial message is finished by hand: the digest is given, so no content passes through it.
  constexpr unsigned kFlags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
  const std::unique_ptr<CMS_ContentInfo, CryptoFree> message(CMS_sign(nullptr, nullptr, nullptr, nullptr, kFlags));
  if (!message) FailWithCryptoError("cannot make the signature");
  // The message owns the signer, so it is not freed here. SHA-1 is recorded as the algorithm of
  // the given digest, which therefore has to be a SHA-1 digest.
  CMS_SignerInfo* signer =
      CMS_add1_signer(message.get(), certificates[signerIndex].get(), key.get(), EVP_sha1(), kFlags);
  if (signer == nullptr) FailWithCryptoError("cannot add the signer");
  for (std::size_t index = 0; index < certificates.size(); ++index) {
    // CMS_add1_signer has already put in the signer's own certificate.
    if (index != signerIndex && CMS_add1_cert(message.get(), certificates[index].get()) != 1) {
      FailWithCryptoError("cannot add the certificate chain");
    }
  }
  AddSignedAttributes(signer, digest, time);
  if (CMS_SignerInfo_sign(signer) != 1) FailWithCryptoError("cannot sign");

  const BioPtr out(BIO_new(BIO_s_mem()));
  if (!out || i2d_CMS_bio(out.get(), message.get()) != 1) FailWithCryptoError("cannot encode the signature");
  WriteFile(arguments.Required("-out"), BioText(out.get()));
}

}  // namespace zel::pivra::signer
