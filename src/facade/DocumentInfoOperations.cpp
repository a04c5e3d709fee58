// The document information dictionary and the signature information, read into the caller's
// buffers or written as an update.
#include <pivra/PDFProcessor.h>

#include <array>

#include "facade/Arguments.h"
#include "facade/CPDFProcessorImpl.h"
#include "facade/Results.h"
#include "facade/Road.h"
#include "processor/info/DocumentInfo.h"
#include "processor/queries/SignatureInformation.h"

namespace zel::pivra::processor {

using facade::FillBuffer;
using facade::Guarded;
using facade::OptionalText;
using facade::OptionalWide;
using facade::ProduceOutput;
using facade::Require;
using facade::RequiredText;

namespace {

// The six texts in key order; a null pointer is a value left as the document has it.
DocumentInfoValues InfoValues(const wchar_t* title, const wchar_t* author, const wchar_t* subject,
                              const wchar_t* keywords, const wchar_t* creator, const wchar_t* producer) {
  // Null becomes no value, while an empty text stays a value of its own, so the two reach the body
  // as different requests. The six have the same type, so their order must be kept by hand.
  return {OptionalWide(title),    OptionalWide(author),  OptionalWide(subject),
          OptionalWide(keywords), OptionalWide(creator), OptionalWide(producer)};
}

}  // namespace

// The caller's buffers are written through the array of them below, which the check does not follow.
// NOLINTBEGIN(readability-non-const-parameter)
void CPDFProcessor::GetDocumentInfo(const char* input, const char* password, wchar_t* title, wchar_t* author,
                                    wchar_t* subject, wchar_t* keywords, wchar_t* creator, wchar_t* producer,
                                    int bufferSize) const {
  // NOLINTEND(readability-non-const-parameter)
  Guarded([&] {
    // The order of the buffers must match that of the texts read below, because the loop pairs
    // them by index alone.
    const std::array buffers{title, author, subject, keywords, creator, producer};
    const std::string file = RequiredText(input);
    // At least one buffer must be given; a call with six null pointers is refused before the file
    // is read. The size is not checked here, and below 1 it makes FillBuffer write nothing.
    Require(title || author || subject || keywords || creator || producer);
    // All the texts are read before the first buffer is touched, so if the reading throws, the
    // caller's buffers keep what they held.
    const DocumentInfoTexts texts = GetDocumentInfoOfFile(file, OptionalText(password));
    // A null buffer is skipped by FillBuffer, so callers can ask for single values. One size holds
    // for all the buffers and counts characters with the closing NUL: with a size of 5, "Annual"
    // arrives as "Annu".
    for (std::size_t index = 0; index < buffers.size(); ++index) FillBuffer(buffers[index], bufferSize, texts[index]);
  });
}

// NOLINTBEGIN(readability-non-const-parameter)
int CPDFProcessor::GetDigitalSignatureInformation(const char* input, const char* password, wchar_t* name, wchar_t* date,
                                                  wchar_t* time, wchar_t* zone, int bufferSize) const {
  // NOLINTEND(readability-non-const-parameter)
  return Guarded([&] {
    const std::array buffers{name, date, time, zone};
    // No buffer is required here, unlike in GetDocumentInfo. With four null pointers the call
    // still answers whether a signature was found.
    const SignatureInformation signature = GetSignatureInformation(RequiredText(input), OptionalText(password));
    // The array holds pointers into `signature`, which avoids copying the texts and is valid
    // because `signature` lives until the lambda ends. The order must match `buffers`.
    const std::array texts{&signature.name, &signature.date, &signature.time, &signature.zone};
    // The buffers are filled before `found` is looked at, so given buffers are overwritten even
    // when the result is 0.
    for (std::size_t index = 0; index < buffers.size(); ++index) FillBuffer(buffers[index], bufferSize, *texts[index]);
    return signature.found ? 1 : 0;
  });
}

void CPDFProcessor::SetDocumentInfo(const char* input, const char* output, const wchar_t* title, const wchar_t* author,
                                    const wchar_t* subject, const wchar_t* keywords, const wchar_t* creator,
                                    const wchar_t* producer) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // The texts are converted to owned UTF-16 strings before the output is begun. Null for all six
    // is accepted here and reaches the body as six missing values.
    const DocumentInfoValues values = InfoValues(title, author, subject, keywords, creator, producer);
    ProduceOutput(*impl_, result, {source}, [&](const std::string& out) { SetDocumentInfoBody(source, out, values); });
  });
}

void CPDFProcessor::SetDocumentInfoXMP(const char* input, const char* output, const wchar_t* title,
                                       const wchar_t* author, const wchar_t* subject, const wchar_t* keywords,
                                       const wchar_t* creator, const wchar_t* producer) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // The arguments follow the same rules as in SetDocumentInfo, null included; the two operations
    // differ only in the body that they call.
    const DocumentInfoValues values = InfoValues(title, author, subject, keywords, creator, producer);
    ProduceOutput(*impl_, result, {source},
                  [&](const std::string& out) { SetDocumentInfoXMPBody(source, out, values); });
  });
}

}  // namespace zel::pivra::processor
