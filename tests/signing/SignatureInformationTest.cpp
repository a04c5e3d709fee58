/*
 * Reads the signer's name and signing time out of small documents written for the purpose. One
 * test cuts time strings directly; the others build a catalog, form and fields as PDF text and
 * query the file. Together they fix which field is reported, when nothing counts as found, and
 * which error code a locked, broken or missing file gives.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <cstdlib>

#include "processor/queries/SignatureInformation.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

// After "D:" the year starts at position 2, the month at 6, the day at 8, the hours at 10 and the
// zone's sign at 16. A part that the text is too short for stays empty, so "D:20230415" has a date
// but no time. A zone without minutes gets 00, a Z gives no zone, and without the "D:" nothing is
// read.
TEST(SignatureInformation, CutsTheSigningTimeByPosition) {
  const struct {
    std::u16string_view time, date, clock, zone;
  } cases[] = {
      {u"D:20230415103000+02'00'", u"2023/04/15", u"10:30:00", u"+02:00"},
      {u"D:20230415103000+05'30", u"2023/04/15", u"10:30:00", u"+05:30"},
      {u"D:20230415103000-08", u"2023/04/15", u"10:30:00", u"-08:00"},
      {u"D:20230415103000Z", u"2023/04/15", u"10:30:00", u""},
      {u"D:20230415", u"2023/04/15", u"", u""},
      {u"D:2023", u"", u"", u""},
      {u"20230415103000", u"", u"", u""},
  };
  for (const auto& c : cases) {
    // Made anew for each text, so that a part left empty cannot hide behind the value of the text
    // before.
    SignatureInformation information;
    SplitSigningTime(c.time, information);
    EXPECT_EQ(information.date, c.date);
    EXPECT_EQ(information.time, c.clock);
    EXPECT_EQ(information.zone, c.zone);
  }
}

class SignatureInformationOfFile : public ::testing::Test {
 protected:
  // A one-page document whose catalog has the entries given; objects from 4 on are the test's.
  std::string Document(std::string_view catalogEntries, std::initializer_list<std::string_view> objects,
                       std::string_view trailer = "/Root 1 0 R") {
    // The catalog, page tree and page take the numbers 1 to 3, so the first object passed in is
    // number 4, and the references in the tests count on that.
    testing::PdfBuilder pdf;
    pdf.Add("<</Type/Catalog/Pages 2 0 R" + std::string(catalogEntries) + ">>");
    pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1>>");
    pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>");
    for (const std::string_view object : objects) pdf.Add(object);
    // The counter gives each document a name of its own, so a test can build several before it
    // queries the first.
    const std::string path = folder_.Path("signed" + std::to_string(++count_) + ".pdf");
    pdf.WriteTo(path, trailer);
    return path;
  }

  testing::ScratchFolder folder_;
  int count_ = 0;
};

constexpr std::string_view kSignature = "<</Type/Sig/Name(Alice)/M(D:20230415103000+02'00')>>";

TEST_F(SignatureInformationOfFile, ReportsTheFirstSignedFieldWithOrWithoutDefaultResources) {
  // The text field comes first and has a value too, but it must be passed over for the signature
  // field behind it.
  const std::string withoutResources = Document(
      "/AcroForm 4 0 R",
      {"<</Fields[5 0 R 6 0 R]>>", "<</FT/Tx/T(name)/V(text)>>", "<</FT/Sig/T(Signature2)/V 7 0 R>>", kSignature});
  // Here the signature hangs on a child of the listed field, and no field type is given. The name
  // is in hex as UTF-16: after the mark FEFF, 004A is J and 00E9 is é.
  const std::string belowAParent =
      Document("/AcroForm<</DR<<>>/Fields[4 0 R]>>", {"<</T(group)/Kids[5 0 R]>>", "<</T(sig)/V 6 0 R/Parent 4 0 R>>",
                                                      "<</Name<FEFF004A00E9>/M(D:20240101000000Z)>>"});
  const auto first = GetSignatureInformation(withoutResources, "");
  EXPECT_TRUE(first.found);
  EXPECT_EQ(first.name, u"Alice");
  EXPECT_EQ(first.date, u"2023/04/15");
  EXPECT_EQ(first.time, u"10:30:00");
  EXPECT_EQ(first.zone, u"+02:00");
  const auto nested = GetSignatureInformation(belowAParent, "");
  EXPECT_TRUE(nested.found);
  EXPECT_EQ(nested.name, u"Jé");
  EXPECT_EQ(nested.zone, u"");
}

TEST_F(SignatureInformationOfFile, FindsNothingWithoutASignatureThatHasANameAndATime) {
  // In turn: no form, a form without fields, a signature that has a time but no name, and two
  // fields that list each other as children. The last one would keep a search going forever if it
  // did not notice the circle.
  const std::string cases[] = {
      Document("", {}),
      Document("/AcroForm<</Fields[]>>", {}),
      Document("/AcroForm<</Fields[4 0 R]>>", {"<</FT/Sig/V<</Type/Sig/M(D:20230415)>>>>"}),
      Document("/AcroForm<</Fields 4 0 R>>", {"[5 0 R]", "<</Kids[6 0 R]>>", "<</Kids[5 0 R]/V(text)>>"}),
  };
  for (const std::string& path : cases) EXPECT_FALSE(GetSignatureInformation(path, "").found) << path;
}

// Drops what was found and keeps the outcome: the code of the library's exception, or kSuccess
// when the query returns.
prcResult ResultOf(const std::string& path, const std::string& password) {
  try {
    GetSignatureInformation(path, password);
  } catch (const CPDFProcException& error) {
    return error.GetErrorCode();
  }
  return prcResult::kSuccess;
}

// The right password still ends in kEncrypted while a wrong one gives kInvalidPassword, so the two
// cases must stay distinguishable to the caller.
TEST_F(SignatureInformationOfFile, RefusesEncryptedDocumentsEvenWithTheRightPassword) {
  const std::string plain = Document("/AcroForm<</DR<<>>/Fields[4 0 R]>>", {"<</V 5 0 R>>", kSignature});
  const std::string locked = folder_.Path("locked.pdf");
  // Switching AES off at 128 bits leaves RC4, which newer versions of qpdf write only with
  // --allow-weak-crypto. If the command fails for whatever reason, the test is skipped rather than
  // failed.
  if (std::system(
          ("qpdf --allow-weak-crypto --encrypt user owner 128 --use-aes=n -- " + plain + " " + locked + " 2>/dev/null")
              .c_str()) != 0) {
    GTEST_SKIP() << "qpdf is needed to encrypt a document";
  }
  EXPECT_EQ(ResultOf(locked, "user"), prcResult::kEncrypted);
  EXPECT_EQ(ResultOf(locked, "wrong"), prcResult::kInvalidPassword);
  // The trailer's root leads to object 4, a string where the catalog dictionary should be.
  EXPECT_EQ(ResultOf(Document("", {"(not a catalog)"}, "/Root 4 0 R"), ""), prcResult::kInvalidFileFormat);
  EXPECT_EQ(ResultOf(folder_.Path("missing.pdf"), ""), prcResult::kInputOpenFailed);
}

}  // namespace
}  // namespace zel::pivra::processor
