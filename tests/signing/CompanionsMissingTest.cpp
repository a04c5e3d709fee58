// The shared library loaded from a folder without its companion folder: the signing tool and the printer
// component are missing, and the operations that need them fail cleanly.
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <fstream>
#include <string>

#include "support/PdfBuilder.h"
#include "support/ResultCode.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using testing::CodeOf;

class CompanionsMissing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test means something only with the copy of the library that has no companions beside it.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    bool alone = false;
    while (std::getline(maps, line)) alone = alone || line.find(PIVRA_ALONE_FOLDER "/libpivra.so") != std::string::npos;
    ASSERT_TRUE(alone) << "libpivra was not loaded from " PIVRA_ALONE_FOLDER;
    input_ = folder_.Path("input.pdf");
    testing::SimpleDocument(1).WriteTo(input_);
  }

  testing::ScratchFolder folder_;
  std::string input_;
  CPDFProcessor processor_;
};

TEST_F(CompanionsMissing, SigningFailsWithMinus38BeforeAnythingIsWritten) {
  const std::string output = folder_.Write("output.pdf", "earlier output");
  EXPECT_EQ(CodeOf([&] {
              processor_.AddDigitalSignature(input_.c_str(), output.c_str(), L"identity.p12", L"password", L"", L"",
                                             L"", 0, 100, 0, 0, "");
            }),
            prcResult::kSignatureUnavailable);
  EXPECT_EQ(testing::ReadFile(output), "earlier output");
  EXPECT_EQ(folder_.Count(), 2);
}

TEST_F(CompanionsMissing, PrintingFailsWithMinus37) {
  EXPECT_EQ(CodeOf([&] { processor_.PrintToPhysicalPrinter(input_.c_str(), "", 0, -1, 1, 0); }),
            prcResult::kPrintFailed);
}

}  // namespace
}  // namespace zel::pivra::processor
