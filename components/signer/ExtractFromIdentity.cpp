/*
 * Opens a PKCS#12 identity with a password read from a descriptor and writes either its
 * certificates or its private key as PEM. The legacy provider is loaded before the identity is
 * parsed, and the PEM text is complete before the output file is opened.
 */
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/provider.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>

#include "Commands.h"
#include "Crypto.h"
#include "ToolError.h"

namespace zel::pivra::signer {
namespace {

// 16 MiB for the identity, and below it 65536 bytes for the password.
constexpr std::size_t kIdentityLimit = 16 << 20;
constexpr std::size_t kPasswordLimit = 64 << 10;

// The password is never on the command line: "-passin fd:N" names a descriptor that holds it, read to its
// end, every byte of it part of the password.
std::string ReadPassword(const std::string& source) {
  int fd = -1;
  // Without the "fd:" prefix the view is empty and is refused below. "fd:7" gives 7, while "fd:7x"
  // fails because the parse stops before the x.
  const std::string_view number = std::string_view(source).substr(source.starts_with("fd:") ? 3 : source.size());
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || fd < 0) {
    throw ToolError("the password is taken only from a descriptor, as fd:N");
  }
  std::string password;
  char piece[4096];
  for (;;) {
    const ssize_t read = ::read(fd, piece, sizeof piece);
    // A signal interrupted the read before any data arrived, so it is simply repeated.
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) throw ToolError("cannot read the password");
    if (read == 0) return password;
    password.append(piece, static_cast<std::size_t>(read));
    if (password.size() > kPasswordLimit) throw ToolError("the password is too long");
  }
}

struct ProviderUnload {
  void operator()(OSSL_PROVIDER* provider) const { OSSL_PROVIDER_unload(provider); }
};
using ProviderPtr = std::unique_ptr<OSSL_PROVIDER, ProviderUnload>;

// Identities made by older programs protect their contents with RC2 or DES, which only the legacy
// provider still offers; the default provider stays on beside it.
ProviderPtr LoadLegacyProvider() {
  ProviderPtr legacy(OSSL_PROVIDER_try_load(nullptr, "legacy", 1));
  // A missing legacy provider is tolerated: the result is then null. Its error must leave the
  // queue, or `FailWithCryptoError` would later report it as the cause of something else.
  ERR_clear_error();
  return legacy;
}

struct Identity {
  KeyPtr key;
  CertificatePtr certificate;
  std::vector<CertificatePtr> chain;
};

Identity OpenIdentity(const std::string& path, const std::string& password) {
  const std::string bytes = ReadFile(path, kIdentityLimit);
  const BioPtr bio = ReadingBio(bytes);
  const std::unique_ptr<PKCS12, CryptoFree> identity(d2i_PKCS12_bio(bio.get(), nullptr));
  if (!identity) FailWithCryptoError(path + " is no PKCS#12 file");
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  STACK_OF(X509)* chain = nullptr;
  if (!PKCS12_parse(identity.get(), password.c_str(), &key, &certificate, &chain)) {
    FailWithCryptoError("cannot open " + path + " (is the password right?)");
  }
  Identity opened{KeyPtr(key), CertificatePtr(certificate), {}};
  // Each certificate passes to a smart pointer. Without a chain the count is -1 and the loop does
  // not run.
  for (int index = 0; index < sk_X509_num(chain); ++index) opened.chain.emplace_back(sk_X509_value(chain, index));
  // Frees the stack alone; its certificates now belong to `opened.chain`.
  sk_X509_free(chain);
  return opened;
}

std::string CertificatesPem(const Identity& identity) {
  const BioPtr out(BIO_new(BIO_s_mem()));
  if (!identity.certificate) throw ToolError("the identity holds no certificate");
  bool written = PEM_write_bio_X509(out.get(), identity.certificate.get()) == 1;
  for (const CertificatePtr& certificate : identity.chain) {
    // After one failure the remaining certificates are skipped.
    written = written && PEM_write_bio_X509(out.get(), certificate.get()) == 1;
  }
  if (!written) FailWithCryptoError("cannot write the certificates");
  return BioText(out.get());
}

std::string KeyPem(const Identity& identity) {
  const BioPtr out(BIO_new(BIO_s_mem()));
  if (!identity.key) throw ToolError("the identity holds no private key");
  // The null cipher is what leaves the key unencrypted.
  if (PEM_write_bio_PrivateKey(out.get(), identity.key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    FailWithCryptoError("cannot write the private key");
  }
  return BioText(out.get());
}

}  // namespace

void ExtractFromIdentity(const Arguments& arguments) {
  arguments.Allow({"-in", "-out", "-passin", "-nokeys", "-nodes", "-nocerts"});
  const bool certificates = arguments.Has("-nokeys");
  const bool key = arguments.Has("-nocerts") && arguments.Has("-nodes");
  // Equal means both or neither was asked for. "-nocerts" without "-nodes" counts as neither, so
  // an unencrypted key has to be requested explicitly.
  if (certificates == key) throw ToolError("give -nokeys, or -nocerts and -nodes");
  // Declared before `identity`, so it is unloaded only after the identity is freed.
  const ProviderPtr legacy = LoadLegacyProvider();
  const Identity identity = OpenIdentity(arguments.Required("-in"), ReadPassword(arguments.Required("-passin")));
  // The arguments are evaluated before `WriteFile` starts, so a missing certificate, key or "-out"
  // raises its error before any file is created.
  WriteFile(arguments.Required("-out"), certificates ? CertificatesPem(identity) : KeyPem(identity));
}

}  // namespace zel::pivra::signer
