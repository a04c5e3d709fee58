/*
 * Runs the openssl program from the companion folder to unpack the signer's identity, take digests
 * and sign, with temporary files and inherited descriptors carrying data from run to run.
 * ExtractSigner comes first, since it fills the certificate file and the key that
 * MeasureTrialSignature and Sign read. After that, the bytes to sign are written,
 * DigestSignedBytes leaves their digest in a file, and Sign reads that file. The trial signature
 * overwrites the same digest file, so it must not come between those two.
 */
#include "marking/signing/SigningContext.h"

#include <pivra/PDFProcessor.h>
#include <unistd.h>

#include "marking/signing/SignerName.h"
#include "platform/Companions.h"
#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/MemoryFile.h"
#include "platform/OutputFile.h"
#include "platform/Path.h"
#include "platform/RunProcess.h"
#include "platform/TempFolder.h"

namespace zel::pivra::marking {
namespace {

using namespace std::chrono_literals;
using processor::CPDFProcException;
using processor::prcResult;

// The numbers that the descriptors have inside the tool's process; 0 to 2 are its standard
// streams.
constexpr int kPasswordDescriptor = 3;
constexpr int kKeyDescriptor = 4;
constexpr std::size_t kToolOutputLimit = 1 << 20;

// A stand-in for a digest, five bytes longer than SHA-1's, whose three line feeds are written as CR LF: the
// trial signature over its 28 bytes is longer than any signature over a real digest.
constexpr std::string_view kPlaceholderDigest = "ZZZZZZZZZZZZZZZZZZ\r\nZ\r\n\r\n";

[[noreturn]] void Unavailable() { throw CPDFProcException(prcResult::kSignatureUnavailable); }

std::string ReadToolOutput(const std::string& path) {
  const platform::File file(path);
  // Tested before the buffer is allocated, so oversized output is refused without being loaded.
  if (file.Size() > kToolOutputLimit) Unavailable();
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  bytes.resize(file.ReadAt(0, bytes));
  return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  platform::OutputFile file = platform::OutputFile::Open(path);
  file.Write(bytes);
  file.Close();
}

std::string WithCrLf(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    // A line feed gets a carriage return even when one precedes it, which is how the three in the
    // placeholder digest turn its 25 bytes into 28.
    if (byte == '\n') text += '\r';
    text += byte;
  }
  return text;
}

}  // namespace

SigningContext::SigningContext(SignerIdentity identity) : identity_(std::move(identity)) {
  try {
    identity_.path = platform::PathForProgram(identity_.path);
    folder_ = platform::CompanionPath("Security");
    tool_ = platform::JoinPath(folder_, "openssl");
    if (::access(tool_.c_str(), X_OK) != 0) Unavailable();
    for (std::string* file : {&certificateText_, &digest_, &signature_, &signedBytes_, &certificates_, &seed_}) {
      *file = platform::MakeTempFileName(platform::kSigningFilePrefix);
      // Recorded for the destructor, which removes the files.
      files_.push_back(*file);
    }
    // The key has no entry among the temporary files; the runs that need it inherit this
    // descriptor.
    key_ = platform::MakeMemoryFile("signing key");
  } catch (const platform::FileError&) {
    Unavailable();
  }
}

SigningContext::~SigningContext() {
  for (const std::string& file : files_) platform::RemoveFile(file);
}

void SigningContext::Run(std::vector<std::string> words, std::chrono::milliseconds timeout, Secrets secrets) {
  platform::ProcessRequest request;
  request.arguments.push_back(tool_);
  request.arguments.insert(request.arguments.end(), words.begin(), words.end());
  // OpenSSL keeps its random seed data in the file that RANDFILE names; here that is one of the
  // temporary files.
  request.environment = {{"RANDFILE", seed_}};
  request.workingFolder = folder_;
  request.timeout = timeout;
  // Declared outside the branch so that the descriptor stays open until RunProcess returns.
  platform::UniqueFd password;
  if (secrets == Secrets::kPasswordAndKey) {
    password = platform::MakeMemoryFile("signing password", identity_.password);
    request.descriptors.push_back({password.Get(), kPasswordDescriptor});
  }
  if (secrets != Secrets::kNone) request.descriptors.push_back({key_.Get(), kKeyDescriptor});
  if (!platform::RunProcess(request).Succeeded()) Unavailable();
}

std::u16string SigningContext::ExtractSigner() {
  // "fd:3" makes the tool read the password from the descriptor, so the argument list never holds
  // it.
  const std::string passwordSource = "fd:" + std::to_string(kPasswordDescriptor);
  const std::string key = platform::DescriptorPath(kKeyDescriptor);
  Run({"pkcs12", "-in", identity_.path, "-out", certificates_, "-nokeys", "-passin", passwordSource}, 60s,
      Secrets::kPasswordAndKey);
  // -nodes leaves the key unencrypted behind descriptor 4, which is why later runs pass the key
  // alone and no password.
  Run({"pkcs12", "-in", identity_.path, "-out", key, "-nodes", "-nocerts", "-passin", passwordSource}, 60s,
      Secrets::kPasswordAndKey);
  // The options cut the text down to the subject and give it the form that FindSignerName parses:
  // attributes on one line, parted by commas or plus signs, with bytes beyond ASCII written as a
  // backslash and two hexadecimal digits.
  Run({"x509", "-out", certificateText_, "-in", certificates_, "-text", "-nameopt", "oneline,utf8", "-certopt",
       "no_header,no_serial,no_sigdump,no_signame,no_validity,no_extensions,no_issuer,no_version,no_pubkey", "-noout"},
      60s, Secrets::kNone);
  try {
    return FindSignerName(ReadToolOutput(certificateText_)).value_or(std::u16string());
  } catch (const platform::FileError&) {
    Unavailable();
  }
}

std::size_t SigningContext::MeasureTrialSignature() {
  try {
    WriteWholeFile(digest_, WithCrLf(kPlaceholderDigest));
    // Stock OpenSSL's crl2pkcs7 has no -privkey, -digest or -signtime, so the program in the
    // companion folder must be a build that knows them.
    Run({"crl2pkcs7", "-nocrl", "-certfile", certificates_, "-outform", "der", "-out", signature_, "-privkey",
         platform::DescriptorPath(kKeyDescriptor), "-digest", digest_},
        60s, Secrets::kKey);
    const std::size_t size = ReadToolOutput(signature_).size();
    if (size == 0) Unavailable();
    // Counted in hexadecimal digits, as SignatureHole::size is: 1500 bytes need 3000.
    return 2 * size;
  } catch (const platform::FileError&) {
    Unavailable();
  }
}

std::string SigningContext::DigestSignedBytes() {
  // Reads the file that SignedBytesFile names, so the caller must have written and closed it. The
  // digest stays in its file for Sign.
  Run({"sha1", "-sha1", "-binary", "-out", digest_, signedBytes_}, 30s, Secrets::kNone);
  try {
    std::string digest = ReadToolOutput(digest_);
    // A binary SHA-1 digest is exactly 20 bytes long.
    if (digest.size() != 20) Unavailable();
    return digest;
  } catch (const platform::FileError&) {
    Unavailable();
  }
}

std::string SigningContext::Sign(std::uint32_t time) {
  // Signs whatever digest was written last. The result is raw DER, which SignDocument turns into
  // hexadecimal and checks against the hole.
  Run({"crl2pkcs7", "-nocrl", "-certfile", certificates_, "-outform", "der", "-out", signature_, "-signtime",
       std::to_string(time), "-privkey", platform::DescriptorPath(kKeyDescriptor), "-digest", digest_},
      30s, Secrets::kKey);
  try {
    std::string signature = ReadToolOutput(signature_);
    if (signature.empty()) Unavailable();
    return signature;
  } catch (const platform::FileError&) {
    Unavailable();
  }
}

}  // namespace zel::pivra::marking
