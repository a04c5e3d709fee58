/*
 * Reads and writes whole files and moves data between strings and libcrypto's memory BIOs, with
 * every failure raised as a `ToolError`. `ReadCertificates` builds on `ReadingBio`, and libcrypto
 * failures pass through `FailWithCryptoError`.
 */
#include "Crypto.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <cstdio>

#include "ToolError.h"

namespace zel::pivra::signer {

void FailWithCryptoError(const std::string& message) {
  // Takes the oldest queued error, so leftovers from an earlier call would be reported in place of
  // the real cause.
  const unsigned long error = ERR_get_error();
  char reason[256] = "";
  if (error != 0) ERR_error_string_n(error, reason, sizeof reason);
  throw ToolError(error != 0 ? message + ": " + reason : message);
}

std::string ReadFile(const std::string& path, std::size_t limit) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw ToolError("cannot open " + path);
  std::string bytes;
  char piece[1 << 16];
  for (std::size_t read; (read = std::fread(piece, 1, sizeof piece, file.get())) > 0;) {
    // Checked before appending: a file of exactly `limit` bytes is accepted.
    if (bytes.size() + read > limit) throw ToolError(path + " is too long");
    bytes.append(piece, read);
  }
  // `fread` returns 0 both at the end and on an error; only this tells them apart.
  if (std::ferror(file.get())) throw ToolError("cannot read " + path);
  return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw ToolError("cannot create " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // `fclose` stands first so that the file is closed even after a short write; buffered bytes may
  // also fail only here.
  if (std::fclose(file) != 0 || !written) throw ToolError("cannot write " + path);
}

BioPtr ReadingBio(const std::string& bytes) {
  BioPtr bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
  if (!bio) FailWithCryptoError("out of memory");
  return bio;
}

std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  return length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

std::vector<CertificatePtr> ReadCertificates(const std::string& pem) {
  const BioPtr bio = ReadingBio(pem);
  std::vector<CertificatePtr> certificates;
  while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
    certificates.emplace_back(certificate);
  }
  ERR_clear_error();  // the end of the text reads as an error
  if (certificates.empty()) throw ToolError("no certificate");
  return certificates;
}

}  // namespace zel::pivra::signer
