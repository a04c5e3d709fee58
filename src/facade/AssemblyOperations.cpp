// Merging, splitting, deleting, extracting and rotating pages.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/CPDFProcessorImpl.h"
#include "facade/Road.h"

namespace zel::pivra::processor {

using facade::Guarded;
using facade::Int32;
using facade::NotYetAvailable;
using facade::OptionalText;
using facade::PageIndex;
using facade::ProduceOutput;
using facade::Require;
using facade::RequiredText;
using facade::RequiredTexts;

void CPDFProcessor::Merge(const char* firstInput, const char* secondInput, const char* output) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(firstInput), RequiredText(secondInput), out);
    });
  });
}

void CPDFProcessor::MergeBatch(const char** inputs, int count, const char* output) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {},
                  [&](const std::string& out) { NotYetAvailable(RequiredTexts(inputs, count), out); });
  });
}

void CPDFProcessor::Split(const char* input, const char* firstOutput, const char* secondOutput, long page) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string first = OptionalText(firstOutput);
    const std::string second = OptionalText(secondOutput);
    Require(!first.empty() || !second.empty());
    // Split stages both of its outputs itself, and optimises each before either takes its place.
    NotYetAvailable(source, first, second, Int32(page), impl_->optimizeAfterEachProcess != 0);
  });
}

void CPDFProcessor::DeletePages(const char* input, const char* output, long firstPage, long lastPage) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage));
    });
  });
}

void CPDFProcessor::ExtractPages(const char* input, const char* output, long firstPage, long lastPage) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage));
    });
  });
}

void CPDFProcessor::RotatePages(const char* input, const char* output, long firstPage, long lastPage,
                                prcPageRotation rotation) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage), rotation);
    });
  });
}

}  // namespace zel::pivra::processor
