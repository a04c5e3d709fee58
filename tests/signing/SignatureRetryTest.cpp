// The shared library loaded from a folder whose signing tool gives a digest holding a line feed until the
// signed bytes end in two blanks: the signature is made over a file grown by a blank at each new digest, its
// second byte range grown with it, and pdfsig and openssl accept it. The true digest over the file with two
// blanks can itself hold a line feed (the signing time changes it from run to run), so a few more blanks may
// follow.
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <fstream>
#include <regex>
#include <string>

#include "Judges.h"
#include "support/PdfBuilder.h"
#include "support/ResultCode.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

TEST(SignatureRetry, TakesTheDigestAgainOverAFileOneBlankLongerEachTime) {
  std::ifstream maps("/proc/self/maps");
  bool retrying = false;
  for (std::string line; std::getline(maps, line);) {
    retrying = retrying || line.find(PIVRA_RETRYING_FOLDER "/libpivra.so") != std::string::npos;
  }
  ASSERT_TRUE(retrying) << "libpivra was not loaded from " PIVRA_RETRYING_FOLDER;
  for (const char* judge : {"openssl", "pdfsig"}) {
    if (!testing::HaveProgram(judge)) GTEST_SKIP() << "openssl and pdfsig are needed";
  }
  const testing::ScratchFolder folder;
  const testing::Identity identity = testing::MakeRsaIdentity(folder);
  const std::string input = folder.Path("input.pdf");
  const std::string output = folder.Path("signed.pdf");
  testing::SimpleDocument(1).WriteTo(input);
  const std::wstring path(identity.file.begin(), identity.file.end());
  const std::wstring password(identity.password.begin(), identity.password.end());
  ASSERT_EQ(testing::CodeOf([&] {
              CPDFProcessor().AddDigitalSignature(input.c_str(), output.c_str(), path.c_str(), password.c_str(), L"",
                                                  L"Here", L"Approved", 0, 100, 0, 0, "");
            }),
            prcResult::kSuccess);

  const std::string text = testing::ReadFile(output);
  EXPECT_TRUE(std::regex_search(text, std::regex("%%EOF\n {2,9}$"))) << text.substr(text.size() - 16);
  std::smatch range;
  ASSERT_TRUE(std::regex_search(text, range, std::regex(R"(/ByteRange \[ 0 (\d+) (\d+) (\d+) \])")));
  EXPECT_EQ(std::stoull(range[2]) + std::stoull(range[3]), text.size());
  const std::string report = testing::RunCommand({"pdfsig", "-nocert", output}).output;
  EXPECT_NE(report.find("Signature Validation: Signature is Valid."), std::string::npos) << report;
  EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
  const testing::SignedParts parts = testing::LastSignature(output);
  const std::string signature = folder.Write("signature.der", parts.signature);
  const std::string content = folder.Write("content.bin", parts.signedBytes);
  EXPECT_EQ(testing::RunCommand({"openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", signature, "-content",
                                 content, "-purpose", "any", "-noverify", "-out", "/dev/null"})
                .status,
            0);
}

}  // namespace
}  // namespace zel::pivra::processor
