/*
 * Runs outside programs through the shell and takes signed files apart, so that tests can have a
 * signature checked by tools that share no code with the library. The identity makers and the
 * program lookup go through RunCommand, which reports failure as a status; the makers turn a
 * failed step into an exception, since a test cannot go on with half an identity. LastSignature
 * starts no program: it finds the byte range in the file's text and returns the signature and the
 * signed bytes for a judge to compare.
 */
#include "Judges.h"

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <stdexcept>

#include "support/PdfBuilder.h"

namespace zel::pivra::testing {
namespace {

// Inside single quotes the shell leaves everything but the single quote alone, so that one closes
// the quotes, stands escaped and opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Needs at least two words, because the message names the program and its subcommand.
void MustRun(const std::vector<std::string>& words) {
  const CommandResult result = RunCommand(words);
  if (result.status != 0) throw std::runtime_error(words[0] + " " + words[1] + " failed: " + result.output);
}

// Reads two digits at a time, so "4a30" gives "J0"; an odd digit at the end is dropped.
std::string Unhex(std::string_view hex) {
  std::string bytes;
  for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(index, 2)), nullptr, 16));
  }
  return bytes;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& words) {
  std::string command;
  for (const std::string& word : words) command += Quoted(word) + " ";
  command += "2>&1";
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char piece[4096];
  for (std::size_t read; (read = std::fread(piece, 1, sizeof piece, pipe)) > 0;) result.output.append(piece, read);
  const int status = ::pclose(pipe);
  // The status stays -1 when the shell could not be started or did not exit normally, so it cannot
  // be mistaken for success.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// "command" is built into the shell, hence the sh. The name is placed in the script unquoted and
// must be a plain word.
bool HaveProgram(const std::string& name) { return RunCommand({"sh", "-c", "command -v " + name}).status == 0; }

Identity MakeRsaIdentity(const ScratchFolder& folder) {
  // The space in the file name and the quotes in the password check that signing hands both on
  // unchanged.
  const Identity identity{folder.Path("rsa signer.p12"), "two words \"quoted\"", ""};
  MustRun({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-utf8", "-days", "30", "-subj",
           "/C=US/O=Example/CN=Jérôme Roe", "-keyout", folder.Path("rsa-key.pem"), "-out",
           folder.Path("rsa-cert.pem")});
  MustRun({"openssl", "pkcs12", "-export", "-inkey", folder.Path("rsa-key.pem"), "-in", folder.Path("rsa-cert.pem"),
           "-out", identity.file, "-passout", "pass:" + identity.password});
  return identity;
}

Identity MakeLegacyEcIdentityWithChain(const ScratchFolder& folder) {
  const Identity identity{folder.Path("ec-signer.p12"), "ec", folder.Path("ca-cert.pem")};
  MustRun({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days", "30",
           "-subj", "/CN=Test CA", "-keyout", folder.Path("ca-key.pem"), "-out", identity.ca});
  MustRun({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
           "/CN=Chained Signer/O=Example", "-keyout", folder.Path("ec-key.pem"), "-out", folder.Path("ec.csr")});
  MustRun({"openssl", "x509", "-req", "-in", folder.Path("ec.csr"), "-CA", identity.ca, "-CAkey",
           folder.Path("ca-key.pem"), "-CAcreateserial", "-days", "30", "-out", folder.Path("ec-cert.pem")});
  MustRun({"openssl", "pkcs12", "-export", "-legacy", "-inkey", folder.Path("ec-key.pem"), "-in",
           folder.Path("ec-cert.pem"), "-certfile", identity.ca, "-out", identity.file, "-passout",
           "pass:" + identity.password});
  return identity;
}

SignedParts LastSignature(const std::string& pdf) {
  const std::string file = ReadFile(pdf);
  static const std::regex kRange(R"(/ByteRange \[ 0 (\d+) (\d+) (\d+) \])");
  std::smatch range;
  // A later match replaces an earlier one, so the last range in the file remains. The match points
  // into the file's text, which must stay alive and unchanged.
  for (auto at = std::sregex_iterator(file.begin(), file.end(), kRange); at != std::sregex_iterator(); ++at) {
    range = *at;
  }
  if (range.empty()) return {};
  const std::size_t start = std::stoul(range[1]), end = std::stoul(range[2]), length = std::stoul(range[3]);
  // The hole includes its angle brackets. With start 120 and end 4242 the digits begin at 121 and
  // number 4120, which makes 2060 bytes.
  std::string hex = file.substr(start + 1, end - start - 2);
  // DER states its own length: the zeros after it are the rest of the hole.
  const std::string der = Unhex(hex);
  std::size_t size = der.size();
  // 0x82 says that the next two bytes hold the length of the content. For 30 82 07 10 that is
  // 0x710 = 1808, and with the four bytes of the header the signature takes 1812.
  if (der.size() > 4 && static_cast<unsigned char>(der[1]) == 0x82) {
    size = 4 + (static_cast<unsigned char>(der[2]) << 8 | static_cast<unsigned char>(der[3]));
  }
  return {der.substr(0, size), file.substr(0, start) + file.substr(end, length)};
}

}  // namespace zel::pivra::testing
