// Printing through the printer component onto a print server of the test's own.
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "PrintServer.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using testing::PrintServer;

// Shares one print server among all tests of the suite, because starting cupsd is slow. Jobs stay
// on it from test to test, so each test counts them before it prints and compares with that number
// afterwards.
class PrintToPhysicalPrinter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<PrintServer>();
    // The environment then stays as it was, and SetUp() fails or skips each test.
    if (!server_->Running()) return;
    // The component is a client like any other: it finds the server, and no other default, from here.
    ::setenv("CUPS_SERVER", server_->Address().c_str(), 1);
    ::setenv("HOME", folder_->Root().c_str(), 1);
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_->Running()) {
      // CI installs the server; elsewhere its absence only skips these tests.
      if (std::getenv("CI") != nullptr) FAIL() << server_->Problem();
      // Like FAIL(), this returns from SetUp(), and the test's body does not run, so the tests
      // need not check the server again.
      GTEST_SKIP() << server_->Problem();
    }
    input_ = folder_->Path("three pages.pdf");
    testing::SimpleDocument(3).WriteTo(input_);
  }

  // The job that the last call left on the server.
  testing::ServerJob LastJob(std::size_t jobsBefore) const {
    std::vector<int> ids;
    // The job's file may appear a little after the call returns, so this looks up to 100 times, 20
    // ms apart, for about two seconds. The ids are sorted, which puts the newest last.
    for (int attempt = 0; attempt < 100 && (ids = server_->JobIds()).size() <= jobsBefore; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(ids.size(), jobsBefore + 1);
    // Without a job the expectation records the failure and the caller gets an empty one, so its
    // comparisons fail without a crash.
    const auto job = ids.empty() ? std::nullopt : server_->Job(ids.back());
    EXPECT_TRUE(job);
    return job.value_or(testing::ServerJob{});
  }

  static inline std::unique_ptr<PrintServer> server_;
  // Made before main() starts, so its path is ready when SetUpTestSuite() sets HOME.
  static inline std::unique_ptr<testing::ScratchFolder> folder_ = std::make_unique<testing::ScratchFolder>();
  std::string input_;
  CPDFProcessor processor_;
};

TEST_F(PrintToPhysicalPrinter, HandsTheFileAndTheJobsSettingsToTheServer) {
  struct Case {
    std::string printer;  // a queue's name, its IPP address, or empty for the default
    // Pages count from 0 here and from 1 in page-ranges: 1 to 2 becomes "2-3". A last page of -1
    // means the end, so 2 to -1 becomes "3-2147483647", and 0 to -1 sends no range.
    long first, last, copies;
    // 0 leaves fit-to-page out of the job, while 1 and 5 both give "true".
    int fit;
    std::string pages;  // the job's page-ranges, or empty for none
    std::string fitToPage;
  };
  const std::vector<Case> cases = {
      {PrintServer::kQueue, 1, 2, 2, 5, "2-3", "true"},
      {server_->QueueUri(), 0, -1, 1, 0, "", ""},
      {"", 2, -1, 3, 1, "3-2147483647", "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    const std::size_t before = server_->JobIds().size();
    processor_.PrintToPhysicalPrinter(input_.c_str(), c.printer.c_str(), c.first, c.last, c.copies, c.fit);
    testing::ServerJob job = LastJob(before);
    EXPECT_EQ(job.bytes, testing::ReadFile(input_));
    EXPECT_EQ(job.attributes["job-name"], "three pages.pdf");
    EXPECT_EQ(job.attributes["document-format"], "application/pdf");
    EXPECT_EQ(job.attributes["copies"], std::to_string(c.copies));
    // An attribute the job lacks reads as an empty string through operator[], so an empty
    // expectation also holds when nothing was sent.
    EXPECT_EQ(job.attributes["page-ranges"], c.pages);
    EXPECT_EQ(job.attributes["fit-to-page"], c.fitToPage);
  }
}

TEST_F(PrintToPhysicalPrinter, FailsWithMinus37WhenNothingIsPrinted) {
  struct Case {
    std::string what, input, printer;
    long first, last, copies;
  };
  const std::vector<Case> cases = {
      {"an unknown printer", input_, "no-such-printer", 0, -1, 1},
      {"an address where no server listens", input_, "ipp://127.0.0.1:1/printers/raw", 0, -1, 1},
      {"a missing file", folder_->Path("missing.pdf"), PrintServer::kQueue, 0, -1, 1},
      {"no copies", input_, PrintServer::kQueue, 0, -1, 0},
      {"a last page before the first", input_, PrintServer::kQueue, 2, 1, 1},
      {"a negative first page", input_, PrintServer::kQueue, -1, 1, 1},
  };
  const std::size_t before = server_->JobIds().size();
  for (const Case& c : cases) {
    try {
      processor_.PrintToPhysicalPrinter(c.input.c_str(), c.printer.c_str(), c.first, c.last, c.copies, 0);
      // Records the failure without leaving the loop, so the other cases still run.
      ADD_FAILURE() << c.what << " printed";
    } catch (const CPDFProcException& error) {
      EXPECT_EQ(error.GetErrorCode(), prcResult::kPrintFailed) << c.what;
    }
  }
  // None of the refused calls may leave a job behind, even one that was created and then failed.
  EXPECT_EQ(server_->JobIds().size(), before);
}

// A null or empty path gives kInvalidParameter, unlike a path to a file that does not exist, which
// gives kPrintFailed in the test above.
TEST_F(PrintToPhysicalPrinter, RefusesAMissingInputBeforeCallingTheComponent) {
  for (const char* input : {static_cast<const char*>(nullptr), ""}) {
    try {
      processor_.PrintToPhysicalPrinter(input, "", 0, -1, 1, 0);
      ADD_FAILURE() << "printed without a file";
    } catch (const CPDFProcException& error) {
      EXPECT_EQ(error.GetErrorCode(), prcResult::kInvalidParameter);
    }
  }
}

}  // namespace
}  // namespace zel::pivra::processor
