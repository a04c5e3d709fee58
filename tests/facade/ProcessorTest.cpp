#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <memory>

namespace zel::pivra::testing {
namespace {

using processor::CPDFProcessor;

TEST(CPDFProcessor, StoresTheOptimisationFlagAsGiven) {
  CPDFProcessor processor;
  EXPECT_EQ(processor.GetOptimizeAfterEachProcess(), 0);
  processor.SetOptimizeAfterEachProcess(7);
  EXPECT_EQ(processor.GetOptimizeAfterEachProcess(), 7);
}

TEST(CPDFProcessor, CopiesHaveAFlagOfTheirOwn) {
  auto original = std::make_unique<CPDFProcessor>();
  original->SetOptimizeAfterEachProcess(1);
  CPDFProcessor copy(*original);
  EXPECT_EQ(copy.GetOptimizeAfterEachProcess(), 1);
  copy.SetOptimizeAfterEachProcess(0);
  EXPECT_EQ(original->GetOptimizeAfterEachProcess(), 1);

  CPDFProcessor assigned;
  assigned = *original;
  EXPECT_EQ(assigned.GetOptimizeAfterEachProcess(), 1);
  original->SetOptimizeAfterEachProcess(2);
  EXPECT_EQ(assigned.GetOptimizeAfterEachProcess(), 1);

  // Each object frees only its own state: the copies outlive the original.
  original.reset();
  EXPECT_EQ(copy.GetOptimizeAfterEachProcess(), 0);
  EXPECT_EQ(assigned.GetOptimizeAfterEachProcess(), 1);
}

}  // namespace
}  // namespace zel::pivra::testing
