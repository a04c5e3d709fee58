// Who signed a document, and when: the signer's name and signing time of its first signed form field.
#pragma once

#include <string>

namespace zel::pivra::processor {

struct SignatureInformation {
  bool found = false;   // a field holds a signature with a name and a signing time
  std::u16string name;  // the signature's Name
  std::u16string date;  // YYYY/MM/DD
  std::u16string time;  // HH:MM:SS
  std::u16string zone;  // +HH:MM; empty for a time given in UTC ("Z") or without a zone
};

// Looks through the form's fields, in the order of the field tree, for the first whose value is a
// signature dictionary with a Name and a signing time M, both strings. The date, time and zone are cut
// from M by position; a part that M is too short for stays empty, as do all three when M does not start
// with "D:". An encrypted document is refused with -18, also with the right password; a wrong one is -19.
SignatureInformation GetSignatureInformation(const std::string& path, const std::string& password);

// The date, time and zone parts of a PDF date text (ISO 32000-1, 7.9.4).
void SplitSigningTime(std::u16string_view date, SignatureInformation& information);

}  // namespace zel::pivra::processor
