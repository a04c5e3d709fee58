/*
 * Checks how LinearizeDocument behaves when it must refuse, when it breaks off midway, when input
 * and output are one file and when the input is encrypted. The failing cases mostly put a known
 * text at the output path first, then compare the result code, that text and the number of files
 * left behind. Each run has its own ScratchFolder, so a stray part file shows up in the count. The
 * encryption test needs qpdf to make its input and is skipped without it.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "linearizer/Fixtures.h"
#include "linearizer/LinearizeDocument.h"
#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"
#include "objects/ZosStreamDecoder.h"
#include "objects/security/Decryptor.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"
#include "support/ResultCode.h"

namespace zel::pivra::processor {
namespace {

using objects::ZosDoc;
using testing::ReadFile;
using testing::ScratchFolder;

// Stands at the output path before a run that must fail; finding it unchanged shows that the
// failure did not touch the file.
constexpr std::string_view kEarlier = "an earlier result";

using testing::CodeOf;

// Directories are not counted, so an empty temp folder adds nothing.
std::size_t FilesUnder(const std::string& folder) {
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files += entry.is_regular_file();
  return files;
}

TEST(Linearize, RefusesWhatItCannotLinearizeAndKeepsTheEarlierOutput) {
  struct Case {
    const char* name;
    // The position gives the number, from 1, so "2 0 R" in the first string names the second one.
    std::vector<std::string> objects;
    prcResult result;
  };
  const Case cases[] = {
      {"no page tree", {"<</Type/Catalog>>"}, prcResult::kInvalidFileFormat},
      {"no kids", {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Count 0>>"}, prcResult::kInvalidFileFormat},
      {"no page", {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[]/Count 0>>"}, prcResult::kInvalidFileFormat},
      {"page held in the array",
       {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[<</Type/Page/MediaBox[0 0 9 9]>>]/Count 1>>"},
       prcResult::kInvalidFileFormat},
  };
  for (const Case& c : cases) {
    const ScratchFolder folder;
    testing::PdfBuilder pdf;
    for (const std::string& object : c.objects) pdf.Add(object);
    const std::string input = folder.Path("in.pdf");
    pdf.WriteTo(input);
    const std::string output = folder.Write("out.pdf", kEarlier);
    EXPECT_EQ(CodeOf([&] { LinearizeDocument(input, output, ""); }), c.result) << c.name;
    EXPECT_EQ(ReadFile(output), kEarlier) << c.name;
    // The input and the earlier output: a part file left beside them would make it 3.
    EXPECT_EQ(folder.Count(), 2) << c.name;
  }
  const ScratchFolder folder;
  EXPECT_EQ(CodeOf([&] { LinearizeDocument(folder.Path("missing.pdf"), folder.Path("out.pdf"), ""); }),
            prcResult::kInputOpenFailed);
}

// The resource scan decodes the page's content: a filter that the library does not read stops it with the
// general fault, which names nothing, and leaves no output.
TEST(Linearize, StopsWithoutAMessageAtAFilterThatItDoesNotDecode) {
  const ScratchFolder folder;
  testing::PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 9 9]/Contents 4 0 R>>");
  pdf.Add(testing::Stream("7120>", "/Filter/ASCIIHexDecode"));
  const std::string input = folder.Path("in.pdf");
  pdf.WriteTo(input);
  try {
    LinearizeDocument(input, folder.Path("out.pdf"), "");
    // Reached only when no exception came; without it the test would pass on a silent success.
    ADD_FAILURE() << "linearised content it cannot decode";
  } catch (const CPDFProcException& failure) {
    EXPECT_EQ(failure.GetErrorCode(), prcResult::kUnknownError);
    EXPECT_STREQ(failure.GetMessageA(), "Unknown error");
  }
  EXPECT_EQ(folder.Count(), 1);
}

TEST(Linearize, ReplacesItsOwnInput) {
  const ScratchFolder folder;
  const std::string path = testing::FourPages(folder);
  // With a single path for both, the result is right only if the input stays readable until its
  // last object has been taken from it.
  LinearizeDocument(path, path, "");
  ZosDoc doc(path, "");
  EXPECT_EQ(objects::CollectPages(doc).size(), 4u);
  EXPECT_NE(ReadFile(path).find("/Linearized 1"), std::string::npos);
  EXPECT_EQ(folder.Count(), 1);
}

// A disk that takes no more bytes fails the operation while its part files exist; they go with it.
TEST(Linearize, LeavesNoPartFileAfterAFailure) {
  const ScratchFolder folder;
  const std::string input = testing::FourPages(folder);
  const std::string output = folder.Write("out.pdf", kEarlier);
  // A folder of its own for TMPDIR, so that part files left there can be told from those of other
  // programs.
  const std::string temp = folder.Path("temp");
  std::filesystem::create_directory(temp);
  const char* oldTemp = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string savedTemp = oldTemp ? oldTemp : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // Exceeding the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
  // the write fail with an error instead, so this must come before the limit is lowered.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  // Only the soft limit drops; the hard one stays, so the process may raise it again afterwards.
  tight.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &tight);
  // The limit holds for every file this process writes, a redirected test log included. The code
  // is therefore only stored here, and the checks wait until the limit, the signal and TMPDIR are
  // restored.
  const prcResult result = CodeOf([&] { LinearizeDocument(input, output, ""); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  // A variable that was not set is removed again, since an empty TMPDIR is not the same as none.
  if (oldTemp) {
    ::setenv("TMPDIR", savedTemp.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_EQ(result, prcResult::kOutputOpenFailed);
  EXPECT_EQ(ReadFile(output), kEarlier);
  EXPECT_EQ(FilesUnder(temp), 0u);
  EXPECT_EQ(FilesUnder(folder.Root()), 2u);  // the input and the earlier output
}

TEST(Linearize, KeepsTheEncryptionAndThePasswords) {
  if (!testing::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf makes the encrypted input";
  const ScratchFolder folder;
  const std::string plain = testing::FourPages(folder);
  const std::string locked = folder.Path("locked.pdf");
  // A 128-bit key without AES means RC4, which qpdf counts as weak and wants allowed explicitly.
  ASSERT_EQ(std::system(("qpdf --allow-weak-crypto --encrypt user owner 128 --use-aes=n --print=none -- '" + plain +
                         "' '" + locked + "'")
                            .c_str()),
            0);
  const std::string output = folder.Write("out.pdf", kEarlier);
  // The user password opens the document but does not give the right to rewrite it; a password
  // that fits neither role gets a different code below.
  EXPECT_EQ(CodeOf([&] { LinearizeDocument(locked, output, "user"); }), prcResult::kOwnerPasswordRequired);
  EXPECT_EQ(ReadFile(output), kEarlier);
  EXPECT_EQ(CodeOf([&] { LinearizeDocument(locked, output, "wrong"); }), prcResult::kInvalidPassword);

  LinearizeDocument(locked, output, "owner");
  EXPECT_THROW(ZosDoc(output, ""), objects::Decryptor::WrongPassword);
  ZosDoc doc(output, "user");
  // -4 has every bit set but the lowest two, the value that the owner sees further down. The user
  // must see another one, or the ban on printing was lost.
  EXPECT_NE(doc.GetPermissions(), -4);
  // With RC4 the key of a string or stream depends on its object's number. Objects are renumbered,
  // so this text reads correctly only if it was encrypted again under the new number; the page
  // content below shows the same for a stream.
  EXPECT_EQ(doc.Get(doc.GetInfo(), "Title")->As<objects::ZosString>()->Bytes(), "Linearised (test)");
  const auto pages = objects::CollectPages(doc);
  ASSERT_EQ(pages.size(), 4u);
  const objects::ZosObjPtr contents = doc.Get(pages[3].dict, "Contents");
  EXPECT_EQ(objects::DecodeStreamData(&doc, *contents->As<objects::ZosStream>()), "BT /F3 12 Tf 20 20 Td (Four) Tj ET");
  EXPECT_EQ(ZosDoc(output, "owner").GetPermissions(), -4);
  // qpdf decrypts the hint stream, every string and every stream under their new numbers.
  EXPECT_EQ(testing::QpdfLinearizationComplaints(output, "user"), "");
  // A second, independent reader: the word "Four" comes out only if the last page's content and
  // font survive with the user password.
  if (testing::HaveProgram("pdftotext")) {
    EXPECT_NE(testing::Output("pdftotext -upw user '" + output + "' -").find("Four"), std::string::npos);
  }
}

}  // namespace
}  // namespace zel::pivra::processor
