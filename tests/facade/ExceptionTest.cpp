#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <memory>
#include <string>

#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

using processor::CPDFProcException;

TEST(CPDFProcException, AnswersTheFixedTextOfItsCodeWithoutAMessage) {
  const struct {
    int code;
    const char* text;
  } kTexts[] = {
      {0, "Success"},
      {-1, "Unknown error"},
      {-2, "Internal error"},
      {-3, "Invalid parameter(s)"},
      {-4, "Invalid PDF file format"},
      {-5, "Unsupported PDF version"},
      {-6, "Unable to open input file"},
      {-17, "Unable to open output file"},
      {-18, "PDF file is encrypted"},
      {-19, "Invalid password"},
      {-20, "Owner password is required"},
      {-36, "Invalid operation"},
      {-37, "Undefined error"},
      {-38, "Unable to get digital signature instance"},
      {5, "Undefined error"},
      {-7, "Undefined error"},
  };
  for (const auto& [code, text] : kTexts) {
    const auto result = static_cast<prcResult>(code);
    EXPECT_STREQ(CPDFProcException(result).GetMessageA(), text) << code;
    EXPECT_STREQ(CPDFProcException(result, "").GetMessageA(), text) << code;
    EXPECT_EQ(CPDFProcException(result).GetErrorCode(), result);
  }
}

TEST(CPDFProcException, KeepsItsOwnCopyOfAMessage) {
  std::string message = "bad stream";
  const CPDFProcException failure(prcResult::kUnknownError, message.c_str());
  message.assign("overwritten");
  EXPECT_STREQ(failure.GetMessageA(), "bad stream");
}

TEST(CPDFProcException, CopiesOwnTheirMessages) {
  auto original = std::make_unique<CPDFProcException>(prcResult::kUnknownError, "first");
  const CPDFProcException copy(*original);
  CPDFProcException assigned(prcResult::kInvalidParameter);
  assigned = *original;
  original.reset();
  EXPECT_STREQ(copy.GetMessageA(), "first");
  EXPECT_STREQ(assigned.GetMessageA(), "first");
  EXPECT_EQ(assigned.GetErrorCode(), prcResult::kUnknownError);

  // Assigning an exception without a message drops the target's message.
  assigned = CPDFProcException(prcResult::kEncrypted);
  EXPECT_STREQ(assigned.GetMessageA(), "PDF file is encrypted");
  const CPDFProcException& self = assigned;
  assigned = self;
  EXPECT_STREQ(assigned.GetMessageA(), "PDF file is encrypted");
}

}  // namespace
}  // namespace zel::pivra::testing
