/*
 * Runs OptimizeDocument on small files in a scratch folder and judges the result in up to three
 * ways: searching its raw bytes, reading it back through ZosDoc, and asking outside programs when
 * they are installed. Searching the bytes works because the rewrite leaves dictionaries and
 * strings as plain text outside any object stream. Where qpdf has to make the input, the test is
 * skipped without it; elsewhere the checks that need no program run first. The failure test
 * compares the output file with what stood there before.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <regex>

#include "processor/rewriting/Fixtures.h"
#include "processor/rewriting/Judges.h"
#include "processor/rewriting/Rewrites.h"
#include "processor/writing/IncrementalUpdate.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using objects::ZosDoc;
using testing::Output;
using testing::QpdfComplaints;
using testing::ReadFile;
using testing::TenObjects;

std::string FirstId(const std::string& path, const std::string& password) {
  const ZosDoc doc(path, password);
  return doc.FirstId();
}

// Takes a regular expression, not plain text. Matches do not overlap, so two hits that shared a
// newline would count as one; object headers are not affected, because a body lies between them.
int Count(const std::string& text, const std::string& pattern) {
  const std::regex expression(pattern);
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), expression), {}));
}

TEST(OptimizeDocument, KeepsOnlyReachableObjectsNumberedDensely) {
  const testing::ScratchFolder folder;
  const std::string output = folder.Path("out.pdf");
  OptimizeDocument(TenObjects(folder), output, "");
  const std::string text = ReadFile(output);
  // Ten objects less the unreferenced 4 and 7 leave eight. Numbers close up in their old order, so
  // 5, 6, 8, 9 and 10 become 4, 5, 6, 7 and 8.
  EXPECT_EQ(Count(text, R"(\n\d+ 0 obj\n)"), 8);
  for (int number = 1; number <= 8; ++number) EXPECT_EQ(Count(text, "\n" + std::to_string(number) + " 0 obj\n"), 1);
  EXPECT_EQ(text.find("Unreferenced"), std::string::npos);
  EXPECT_EQ(text.find("Lost words"), std::string::npos);
  // Size is one more than the highest object number, here 8 + 1.
  EXPECT_NE(text.find("/Size 9\n"), std::string::npos);
  EXPECT_EQ(text.find("/Prev"), std::string::npos);
  ZosDoc doc(output, "");
  // The fixture's two IDs are already equal, so equality alone would also hold for a copied pair;
  // the next check shows that the pair is new.
  EXPECT_EQ(doc.FirstId(), doc.SecondId());
  EXPECT_NE(doc.FirstId(), FirstId(folder.Path("ten.pdf"), ""));
  EXPECT_EQ(doc.GetVersion().minor, 6);
  const auto title = doc.Get(doc.GetInfo(), "Title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->As<objects::ZosString>()->Bytes(), "Ten (objects)");
  // Skipping returns from the test here, so the checks above have run on every machine.
  if (!testing::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  EXPECT_EQ(QpdfComplaints(output), "");
  if (testing::HaveProgram("pdftotext")) {
    EXPECT_NE(Output("pdftotext '" + output + "' -").find("Kept words"), std::string::npos);
  }
}

TEST(OptimizeDocument, WritesTheNewestRevisionInOneSectionAndReplacesItsInput) {
  const testing::ScratchFolder folder;
  const std::string original = TenObjects(folder);
  const std::string updated = folder.Path("updated.pdf");
  {
    // Committing appends a second version of object 3 with a second cross-reference section, which
    // gives the counts below something to collapse. The block ends the update before its file is
    // optimised.
    IncrementalUpdate update(original, updated);
    update.Revise(3).Set("Rotate", std::make_unique<objects::ZosInteger>(90));
    update.Commit();
  }
  // In place, as the optimising after an operation does it.
  OptimizeDocument(updated, updated, "");
  const std::string text = ReadFile(updated);
  // The newline in front keeps "startxref" out of the count.
  EXPECT_EQ(Count(text, "\nxref\n"), 1);
  // The newline after the name keeps "/Pages" out. A count of 2 would mean that the superseded
  // page had been written too.
  EXPECT_EQ(Count(text, "/Type /Page\n"), 1);
  EXPECT_EQ(text.find("/Prev"), std::string::npos);
  EXPECT_EQ(folder.Count(), 2);  // no work file left beside it
  ZosDoc doc(updated, "");
  // The dropped objects 4 and 7 both lie above 3, so closing the gaps leaves the page's number
  // alone.
  EXPECT_TRUE(doc.Get(doc.GetObject(3), "Rotate"));  // the revised page, under its old number
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(QpdfComplaints(updated), "");
  }
}

TEST(OptimizeDocument, WritesNullForMissingObjectsAndTrueStreamLengths) {
  testing::PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R/Gone 40 0 R>>");
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 300]/Contents 4 0 R>>");
  pdf.Add("<</Length 999>>\nstream\n0 0 m 10 10 l S\nendstream");  // Length past the end of the data
  const testing::ScratchFolder folder;
  const std::string input = folder.Path("in.pdf");
  const std::string output = folder.Path("out.pdf");
  pdf.WriteTo(input);
  OptimizeDocument(input, output, "");
  const std::string text = ReadFile(output);
  // The new numbers follow the old ones: the missing object, the highest, becomes the last, 5, although the
  // catalog names it before the pages.
  EXPECT_NE(text.find("/Gone 5 0 R"), std::string::npos);
  EXPECT_NE(text.find("\n5 0 obj\nnull\nendobj"), std::string::npos);
  // The data "0 0 m 10 10 l S" has 15 bytes; the newline before endstream does not count, and the
  // declared 999 is not carried over.
  EXPECT_NE(text.find("/Length 15\n"), std::string::npos);
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(QpdfComplaints(output), "");
  }
}

TEST(OptimizeDocument, LeavesObjectAndCrossReferenceStreamsBehind) {
  if (!testing::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf makes the fixture";
  const testing::ScratchFolder folder;
  const std::string packed = folder.Path("packed.pdf");
  const std::string output = folder.Path("out.pdf");
  ASSERT_EQ(std::system(("qpdf --object-streams=generate '" + TenObjects(folder) + "' '" + packed + "'").c_str()), 0);
  // Makes sure that the input really is packed; otherwise finding no object stream in the output
  // would prove nothing.
  ASSERT_NE(ReadFile(packed).find("/ObjStm"), std::string::npos);
  OptimizeDocument(packed, output, "");
  const std::string text = ReadFile(output);
  EXPECT_EQ(text.find("/ObjStm"), std::string::npos);
  EXPECT_EQ(text.find("/XRef"), std::string::npos);
  // The title is legible in the raw bytes once its object stands by itself, with its parentheses
  // escaped again.
  EXPECT_NE(text.find("(Ten \\(objects\\))"), std::string::npos);
  EXPECT_EQ(QpdfComplaints(output), "");
}

TEST(OptimizeDocument, KeepsAnEncryptedFileOpenWithItsPasswords) {
  if (!testing::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf makes the fixture";
  const testing::ScratchFolder folder;
  const std::string locked = folder.Path("locked.pdf");
  const std::string output = folder.Path("out.pdf");
  // Object streams too: their members' strings come out of a stream decrypted as a whole. Printing is
  // refused, so that the user password does not hold every permission.
  ASSERT_EQ(std::system(("qpdf --allow-weak-crypto --object-streams=generate --encrypt user owner 128 --use-aes=n "
                         "--print=none -- '" +
                         TenObjects(folder) + "' '" + locked + "'")
                            .c_str()),
            0);
  try {
    // The user password opens the file but does not grant full rights, so the call has to throw,
    // and the check after the block shows that it did so without creating the output.
    OptimizeDocument(locked, output, "user");
    ADD_FAILURE() << "optimised without the owner password";
  } catch (const CPDFProcException& failure) {
    EXPECT_EQ(failure.GetErrorCode(), prcResult::kOwnerPasswordRequired);
  }
  EXPECT_FALSE(folder.Holds("out.pdf"));
  OptimizeDocument(locked, output, "owner");
  // The standard security handler mixes the first ID into the file key, so an encrypted file must
  // keep its ID for the old passwords to work. The unencrypted rewrite above gets a new one
  // instead.
  EXPECT_EQ(FirstId(output, "user"), FirstId(locked, "user"));
  EXPECT_EQ(QpdfComplaints(output, "user"), "");
  EXPECT_NE(Output("qpdf --show-encryption --password=owner '" + output + "'").find("R = 3"), std::string::npos);
  EXPECT_NE(Output("qpdf --password=user --show-object=trailer '" + output + "'").find("/Encrypt"), std::string::npos);
  if (testing::HaveProgram("pdfinfo")) {
    EXPECT_NE(Output("pdfinfo -upw user '" + output + "'").find("Ten (objects)"), std::string::npos);
    EXPECT_NE(Output("pdftotext -upw user '" + output + "' -").find("Kept words"), std::string::npos);
  }
}

TEST(OptimizeDocument, AFailureLeavesTheOutputAsItWas) {
  const testing::ScratchFolder folder;
  const std::string input = folder.Path("in.pdf");
  const std::string output = folder.Path("out.pdf");
  testing::WriteFile(input, "%PDF-1.4\nnot really\n");
  testing::WriteFile(output, "earlier");
  // Two kinds of failure: a file with a header but no document behind it, and a path where no file
  // exists.
  for (const std::string& source : {input, folder.Path("absent.pdf")}) {
    EXPECT_THROW(OptimizeDocument(source, output, ""), CPDFProcException);
  }
  EXPECT_EQ(ReadFile(output), "earlier");
  // Still in.pdf and out.pdf: neither failed call left a work file.
  EXPECT_EQ(folder.Count(), 2);
}

}  // namespace
}  // namespace zel::pivra::processor
