/*
 * Writes the SHA-1 digest of one file as 20 raw bytes, the form in which SignDigest reads its
 * -digest file. The input goes through the hash in pieces of 64 KiB, so memory use does not grow
 * with the file.
 */
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "Crypto.h"
#include "ToolError.h"

namespace zel::pivra::signer {

void WriteDigest(const Arguments& arguments) {
  arguments.Allow({"-sha1", "-binary", "-out"});
  if (!arguments.Has("-sha1") || !arguments.Has("-binary") || arguments.Operands().size() != 1) {
    throw ToolError("give -sha1 -binary -out G and one file");
  }
  const std::string& path = arguments.Operands().front();
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw ToolError("cannot open " + path);
  const std::unique_ptr<EVP_MD_CTX, CryptoFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1) FailWithCryptoError("no SHA-1");
  const auto piece = std::make_unique<char[]>(1 << 16);
  // A file of 150000 bytes arrives as 65536, 65536 and 18928; an empty one skips the loop and
  // still has a digest.
  for (std::size_t read; (read = std::fread(piece.get(), 1, 1 << 16, file.get())) > 0;) {
    if (EVP_DigestUpdate(context.get(), piece.get(), read) != 1) FailWithCryptoError("cannot digest " + path);
  }
  // A read error ends the loop just as the end of the file does; without this check the digest of
  // a truncated input would be written.
  if (std::ferror(file.get())) throw ToolError("cannot read " + path);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) FailWithCryptoError("cannot digest " + path);
  WriteFile(arguments.Required("-out"), std::string(reinterpret_cast<char*>(digest), length));
}

}  // namespace zel::pivra::signer
