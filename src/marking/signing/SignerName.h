// The signer's name, read from the signing tool's text of the certificate.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zel::pivra::marking {

// A subject value as the tool writes it: a value without a backslash is text of the ANSI code page; in one
// with backslashes, each backslash and the two hexadecimal digits after it stand for a byte, and the bytes
// are UTF-8.
std::u16string DecodeSubjectValue(std::string_view value);

// The common name of the subject, from the last line holding "Subject:" in which a CN attribute stands,
// wherever it stands among the others: "Subject: C = US, O = Example, CN = Jane Roe". Attributes are
// separated by commas, and the parts of one by plus signs. None when no line names a CN.
std::optional<std::u16string> FindSignerName(std::string_view certificateText);

}  // namespace zel::pivra::marking
