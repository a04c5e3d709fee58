// The operations that write a complete new file: optimise, encrypt, decrypt, linearise. None of
// them is optimised afterwards.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/Road.h"

namespace zel::pivra::processor {

using facade::Guarded;
using facade::NotYetAvailable;
using facade::OptionalText;
using facade::RequiredText;

void CPDFProcessor::Optimize(const char* input, const char* output, const char* password) const {
  Guarded([&] { NotYetAvailable(RequiredText(input), RequiredText(output), OptionalText(password)); });
}

void CPDFProcessor::Encrypt(const char* input, const char* output, const char* userPassword, const char* ownerPassword,
                            prcSecEncryption encryption, prcSecAnnotationPerm annotation,
                            prcSecExtractionPerm extraction, prcSecModificationPerm modification,
                            prcSecPrintingPerm printing) const {
  Guarded([&] {
    NotYetAvailable(RequiredText(input), RequiredText(output), OptionalText(userPassword), OptionalText(ownerPassword),
                    encryption, annotation, extraction, modification, printing);
  });
}

void CPDFProcessor::Decrypt(const char* input, const char* output, const char* password) const {
  Guarded([&] { NotYetAvailable(RequiredText(input), RequiredText(output), OptionalText(password)); });
}

void CPDFProcessor::Linearize(const char* input, const char* output, const char* password) const {
  Guarded([&] { NotYetAvailable(RequiredText(input), RequiredText(output), OptionalText(password)); });
}

}  // namespace zel::pivra::processor
