// The queries: numbers and flags read from a file, which is only opened and closed.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/Road.h"
#include "processor/queries/DocumentQueries.h"

namespace zel::pivra::processor {

using facade::Guarded;
using facade::OptionalText;
using facade::PageIndex;
using facade::PresentText;
using facade::Require;
using facade::RequiredText;

void CPDFProcessor::GetVersionNumber(const char* path, long* major, long* minor) const {
  Guarded([&] {
    // An empty path is not refused here: it is a file that cannot be opened (-6).
    const std::string file = PresentText(path);
    // A caller may want only one of the two numbers, so one pointer may be null. With both null
    // there would be nowhere to deliver the answer.
    Require(major != nullptr || minor != nullptr);
    // The file is read before either number is stored, so a failure in reading leaves the caller's
    // variables unchanged.
    const VersionNumber version = GetVersionNumberOfFile(file);
    if (major != nullptr) *major = version.major;
    if (minor != nullptr) *minor = version.minor;
  });
}

int CPDFProcessor::IsEncrypted(const char* path) const {
  // The answer is made 1 or 0 inside the lambda, and Guarded hands that value back. A failed check
  // does not count as a "no": RequiredText throws instead of returning 0.
  return Guarded([&] { return IsEncryptedFile(RequiredText(path)) ? 1 : 0; });
}

int CPDFProcessor::HasUserPassword(const char* path) const {
  return Guarded([&] { return HasUserPasswordFile(RequiredText(path)) ? 1 : 0; });
}

int CPDFProcessor::HasPassword(const char* path) const {
  return Guarded([&] { return HasPasswordFile(RequiredText(path)) ? 1 : 0; });
}

long CPDFProcessor::GetPageCount(const char* path, const char* password) const {
  // A null password is treated as an empty one.
  return Guarded([&] { return GetPageCountOfFile(RequiredText(path), OptionalText(password)); });
}

void CPDFProcessor::GetPageSize(const char* path, long page, double* width, double* height) const {
  Guarded([&] {
    const std::string file = RequiredText(path);
    const std::int32_t index = PageIndex(page);
    // Both pointers are needed here, unlike in GetVersionNumber, because the two values are stored
    // without a further test. The check also comes before the file is read.
    Require(width != nullptr && height != nullptr);
    const PageSize size = GetPageSizeOfFile(file, index);
    *width = size.width;
    *height = size.height;
  });
}

// The body's number is cast to the enumeration without a range check, so the result is as good as
// what the body returns.
prcPageRotation CPDFProcessor::GetPageRotation(const char* path, long page) const {
  return Guarded(
      [&] { return static_cast<prcPageRotation>(GetPageRotationOfFile(RequiredText(path), PageIndex(page))); });
}

}  // namespace zel::pivra::processor
