/*
 * Writes the subject of the first certificate in a file as one line of text, such as "Subject: C =
 * DE, O = A + OU = B". Values are converted to UTF-8 and escaped before they are joined, so a
 * comma, plus or equals sign in the line is always a separator and a line break inside a value
 * cannot split it.
 */
#include <openssl/objects.h>

#include <string_view>

#include "Commands.h"
#include "Crypto.h"
#include "ToolError.h"

namespace zel::pivra::signer {
namespace {

constexpr std::size_t kCertificatesLimit = 1 << 20;
constexpr std::string_view kEscaped = "\\,+=\"<>;";

std::string EscapedValue(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t index = 0; index < utf8.size(); ++index) {
    // Unsigned, because a negative char would give a negative index into the digits below.
    const auto byte = static_cast<unsigned char>(utf8[index]);
    const bool edgeBlank = byte == ' ' && (index == 0 || index + 1 == utf8.size());
    // An escaped byte becomes a backslash and two hexadecimal digits: a comma turns into \2C, and
    // a two-byte UTF-8 character into two such groups. Blanks are escaped only at either end of
    // the value, where a reader could take them for part of a separator.
    if (byte < 0x20 || byte >= 0x7F || kEscaped.find(static_cast<char>(byte)) != std::string_view::npos || edgeBlank) {
      text += '\\';
      text += kDigits[byte >> 4];
      text += kDigits[byte & 15];
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

std::string AttributeName(const X509_NAME_ENTRY* entry) {
  const ASN1_OBJECT* type = X509_NAME_ENTRY_get_object(entry);
  // A type that libcrypto knows gives its short name, such as CN; another gives its object
  // identifier in dotted numbers.
  if (const int nid = OBJ_obj2nid(type); nid != NID_undef) return OBJ_nid2sn(nid);
  char dotted[128];
  OBJ_obj2txt(dotted, sizeof dotted, type, 1);
  return dotted;
}

std::string SubjectLine(X509* certificate) {
  const X509_NAME* subject = X509_get_subject_name(certificate);
  std::string line = "Subject: ";
  int previousSet = -1;
  for (int index = 0; index < X509_NAME_entry_count(subject); ++index) {
    const X509_NAME_ENTRY* entry = X509_NAME_get_entry(subject, index);
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(entry));
    if (length < 0) FailWithCryptoError("cannot read the subject");
    const std::string value = EscapedValue(std::string_view(reinterpret_cast<char*>(utf8), std::size_t(length)));
    // The conversion allocated this buffer; the escaped value is a copy and outlives it.
    OPENSSL_free(utf8);
    const int set = X509_NAME_ENTRY_set(entry);
    // Entries with the same set number form one multi-valued name part and are joined by a plus
    // sign.
    if (index > 0) line += set == previousSet ? " + " : ", ";
    previousSet = set;
    line += AttributeName(entry) + " = " + value;
  }
  return line + '\n';
}

}  // namespace

void WriteCertificateText(const Arguments& arguments) {
  arguments.Allow({"-in", "-out", "-text", "-noout", "-nameopt", "-certopt"});
  // -nameopt and -certopt are accepted but not read: the format of the line is fixed.
  if (!arguments.Has("-text") || !arguments.Has("-noout")) throw ToolError("give -text and -noout");
  const auto certificates = ReadCertificates(ReadFile(arguments.Required("-in"), kCertificatesLimit));
  WriteFile(arguments.Required("-out"), SubjectLine(certificates.front().get()));
}

}  // namespace zel::pivra::signer
