// Merging, splitting, deleting, extracting and rotating pages.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/CPDFProcessorImpl.h"
#include "facade/Road.h"
#include "processor/assembly/MergeDocuments.h"
#include "processor/assembly/PageRemoval.h"
#include "processor/assembly/RotatePages.h"
#include "processor/assembly/Split.h"

namespace zel::pivra::processor {

using facade::Guarded;
using facade::Int32;
using facade::OptionalText;
using facade::PageIndex;
using facade::ProduceOutput;
using facade::Require;
using facade::RequiredText;
using facade::RequiredTexts;

void CPDFProcessor::Merge(const char* firstInput, const char* secondInput, const char* output) const {
  Guarded([&] {
    const std::string first = RequiredText(firstInput);
    const std::string second = RequiredText(secondInput);
    const std::string result = RequiredText(output);
    // Both inputs are listed for ProduceOutput, and the merge writes to the path it hands over,
    // not to `result`. The order matters: the first input is passed ahead of the second.
    ProduceOutput(*impl_, result, {first, second}, [&](const std::string& out) { MergeDocuments(first, second, out); });
  });
}

void CPDFProcessor::MergeBatch(const char** inputs, int count, const char* output) const {
  Guarded([&] {
    const std::vector<std::string> paths = RequiredTexts(inputs, count);
    const std::string result = RequiredText(output);
    // RequiredTexts lets a count of 0 and empty entries through, so both are refused here, before
    // any output is begun. A batch of one path is accepted.
    Require(!paths.empty());
    for (const std::string& path : paths) Require(!path.empty());
    ProduceOutput(*impl_, result, paths, [&](const std::string& out) { MergeBatchBody(paths, out); });
  });
}

void CPDFProcessor::Split(const char* input, const char* firstOutput, const char* secondOutput, long page) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string first = OptionalText(firstOutput);
    const std::string second = OptionalText(secondOutput);
    // Either output may be left out, by null or by an empty text, but not both, since the split
    // would then have nothing to write. OptionalText has already made null and empty the same, so
    // one test covers both.
    Require(!first.empty() || !second.empty());
    // The cut is only checked to fit 32 bits. A negative or too large page passes here and reaches
    // SplitBody as it is.
    const std::int32_t cut = Int32(page);
    // Split stages both of its outputs itself, and optimises each before either takes its place.
    SplitBody(source, first, second, cut,
              impl_->optimizeAfterEachProcess != 0 ? SplitParts::kOptimized : SplitParts::kAsWritten);
  });
}

void CPDFProcessor::DeletePages(const char* input, const char* output, long firstPage, long lastPage) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // Each page is checked as a signed number first and made unsigned only afterwards. Cast
    // directly, -1 would become 4294967295 and look like a very high page instead of being
    // refused.
    const auto first = static_cast<std::uint32_t>(PageIndex(firstPage));
    const auto last = static_cast<std::uint32_t>(PageIndex(lastPage));
    ProduceOutput(*impl_, result, {source}, [&](const std::string& out) { DeletePagesBody(source, out, first, last); });
  });
}

void CPDFProcessor::ExtractPages(const char* input, const char* output, long firstPage, long lastPage) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    const auto first = static_cast<std::uint32_t>(PageIndex(firstPage));
    const auto last = static_cast<std::uint32_t>(PageIndex(lastPage));
    // The source is read under its own path while the extracted pages go to `out`, so the body
    // never receives `result`.
    ProduceOutput(*impl_, result, {source},
                  [&](const std::string& out) { ExtractPagesBody(source, out, first, last); });
  });
}

void CPDFProcessor::RotatePages(const char* input, const char* output, long firstPage, long lastPage,
                                prcPageRotation rotation) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    const auto first = static_cast<std::uint32_t>(PageIndex(firstPage));
    const auto last = static_cast<std::uint32_t>(PageIndex(lastPage));
    // The enumeration comes from the caller and may hold a number that has no enumerator, so it is
    // tested as an integer. For example, 3 passes and 4 or -1 is refused.
    const auto turns = static_cast<std::int32_t>(rotation);
    Require(turns >= 0 && turns <= 3);
    // The body receives the enumeration itself; `turns` serves only for the check above.
    ProduceOutput(*impl_, result, {source},
                  [&](const std::string& out) { RotatePageRange(source, out, first, last, rotation); });
  });
}

}  // namespace zel::pivra::processor
