// Ownership of libcrypto's objects, and the files the commands read and write.
#pragma once

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

namespace zel::pivra::signer {

struct CryptoFree {
  void operator()(BIO* bio) const { BIO_free_all(bio); }
  void operator()(X509* certificate) const { X509_free(certificate); }
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  void operator()(PKCS12* identity) const { PKCS12_free(identity); }
  void operator()(CMS_ContentInfo* message) const { CMS_ContentInfo_free(message); }
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
  void operator()(ASN1_TIME* time) const { ASN1_TIME_free(time); }
};

using BioPtr = std::unique_ptr<BIO, CryptoFree>;
using CertificatePtr = std::unique_ptr<X509, CryptoFree>;
using KeyPtr = std::unique_ptr<EVP_PKEY, CryptoFree>;

// The whole file; raises ToolError when it cannot be read or is longer than limit.
std::string ReadFile(const std::string& path, std::size_t limit);
// Writes the file anew ("/dev/fd/N" included); raises ToolError when a write or the close fails.
void WriteFile(const std::string& path, const std::string& bytes);

// A memory BIO over bytes that must outlive it.
BioPtr ReadingBio(const std::string& bytes);
// What was written into a memory BIO.
std::string BioText(BIO* bio);

// Every certificate of a PEM text, in order; raises ToolError when there is none.
std::vector<CertificatePtr> ReadCertificates(const std::string& pem);

}  // namespace zel::pivra::signer
