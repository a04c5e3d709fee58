// The operations that write a complete new file: optimise, encrypt, decrypt, linearise. None of
// them is optimised afterwards.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/Road.h"
#include "linearizer/LinearizeDocument.h"
#include "processor/rewriting/Rewrites.h"

namespace zel::pivra::processor {

using facade::Guarded;
using facade::OptionalText;
using facade::Require;
using facade::RequiredText;

void CPDFProcessor::Optimize(const char* input, const char* output, const char* password) const {
  // The three conversions all finish before OptimizeDocument is entered, so a null or empty path
  // is refused before the document is touched. A null password counts as an empty one.
  Guarded([&] { OptimizeDocument(RequiredText(input), RequiredText(output), OptionalText(password)); });
}

void CPDFProcessor::Encrypt(const char* input, const char* output, const char* userPassword, const char* ownerPassword,
                            prcSecEncryption encryption, prcSecAnnotationPerm annotation,
                            prcSecExtractionPerm extraction, prcSecModificationPerm modification,
                            prcSecPrintingPerm printing) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // An enumeration can hold other numbers than its enumerators. Without this check, the choice
    // of mode below would quietly treat every unknown value as 40-bit encryption.
    Require(encryption == prcSecEncryption::k40Bit || encryption == prcSecEncryption::k128Bit);
    EncryptionRequest request;
    // Null and empty passwords are the same from here on, and both may be empty without being
    // refused at this level.
    request.userPassword = OptionalText(userPassword);
    request.ownerPassword = OptionalText(ownerPassword);
    request.mode =
        encryption == prcSecEncryption::k128Bit ? objects::EncryptionMode::k128Bit : objects::EncryptionMode::k40Bit;
    // Any value other than granted (0) and refused (1) asks for the limited form of a permission.
    request.permissions = {static_cast<int>(annotation), static_cast<int>(extraction), static_cast<int>(modification),
                           static_cast<int>(printing)};
    // The request is complete before the body starts, and the body receives the caller's output
    // path itself.
    EncryptDocument(source, result, request);
  });
}

void CPDFProcessor::Decrypt(const char* input, const char* output, const char* password) const {
  Guarded([&] { DecryptDocument(RequiredText(input), RequiredText(output), OptionalText(password)); });
}

void CPDFProcessor::Linearize(const char* input, const char* output, const char* password) const {
  // The password belongs to the input document; no password for the output is taken. The paths
  // follow the same rules as in Optimize and Decrypt.
  Guarded([&] { LinearizeDocument(RequiredText(input), RequiredText(output), OptionalText(password)); });
}

}  // namespace zel::pivra::processor
