// The tool's commands. Each raises ToolError on failure and leaves no output file it has not finished.
#pragma once

#include "Arguments.h"

namespace zel::pivra::signer {

// pkcs12 -in P -out C -nokeys -passin fd:N: the identity's certificates, the signer's first, as PEM.
// pkcs12 -in P -out K -nodes -nocerts -passin fd:N: its private key, as unencrypted PEM.
void ExtractFromIdentity(const Arguments& arguments);

// x509 -out X -in C -text -nameopt oneline,utf8 -certopt ... -noout: a line "Subject: " with the first
// certificate's subject as "C = US, O = Example, CN = Name". In a value, every byte outside printable ASCII and
// each of \ , + = " < > ; is written as a backslash and two hexadecimal digits, so that a comma always
// separates attributes and a plus sign the parts of one.
void WriteCertificateText(const Arguments& arguments);

// crl2pkcs7 -nocrl -certfile C -outform der -out D [-signtime T] -privkey K -digest G: a detached
// PKCS#7 (CMS) signature over the digest in G, made with SHA-1 and the key, with the signed attributes
// content type, signing time (T, in seconds since 1970, or now) and message digest, and every certificate
// of C.
void SignDigest(const Arguments& arguments);

// sha1 -sha1 -binary -out G B: the 20-byte SHA-1 digest of B.
void WriteDigest(const Arguments& arguments);

}  // namespace zel::pivra::signer
