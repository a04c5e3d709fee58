// Signing through the shared library, which runs the signing tool of its companion folder; pdfsig and the
// stock openssl program judge the result.
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <string>

#include "Judges.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"
#include "support/UndefinedNames.h"

namespace zel::pivra::processor {
namespace {

using testing::Identity;
using testing::RunCommand;

// Widens byte by byte, which is right for ASCII alone: a two-byte UTF-8 character would come out
// as two wide characters.
std::wstring Wide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// A 24-bit BMP, bottom row first, whose quadrants are magenta, green (top) and blue, orange (bottom).
std::string QuadrantBitmap(int width, int height) {
  // Writes the value low byte first, so little(54, 4) gives 36 00 00 00 in hex. From the fifth
  // byte on it writes zeros without shifting, because shifting a 32-bit value by 32 or more is
  // undefined; little(0, 24) relies on this to fill a run of header fields.
  const auto little = [](std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(i < 4 ? (value >> (8 * i)) & 0xFF : 0);
    return text;
  };
  // A BMP row is padded to a multiple of four bytes: a width of 10 needs 30 bytes and takes 32,
  // while a width of 200 needs 600 and takes no padding.
  const int row = (3 * width + 3) / 4 * 4;
  std::string pixels;
  for (int y = height - 1; y >= 0; --y) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      const bool top = y < height / 2, left = x < width / 2;
      const std::uint32_t rgb = top ? (left ? 0xFF00FF : 0x00FF00) : (left ? 0x0000FF : 0xFF8000);
      // BMP keeps a pixel as blue, green, red, so the low byte goes first: orange 0xFF8000 is
      // stored as 00 80 FF.
      line += {static_cast<char>(rgb & 0xFF), static_cast<char>((rgb >> 8) & 0xFF), static_cast<char>(rgb >> 16)};
    }
    pixels += line + std::string(static_cast<std::size_t>(row - 3 * width), '\0');
  }
  // The pixels start at 54, after a file header of 14 bytes and an information header of 40. The
  // positive height is what tells a reader that the bottom row comes first, and the 24 zero bytes
  // at the end cover the compression field, where zero means none.
  return "BM" + little(static_cast<std::uint32_t>(54 + pixels.size()), 4) + little(0, 4) + little(54, 4) +
         little(40, 4) + little(static_cast<std::uint32_t>(width), 4) + little(static_cast<std::uint32_t>(height), 4) +
         little(1, 2) + little(24, 2) + little(0, 24) + pixels;
}

// Signs a fresh one-page document in a folder of the test's own. The identities are made once for
// the suite and shared, so a test must leave their files as they are.
class AddDigitalSignature : public ::testing::Test {
 protected:
  // Returning early leaves rsa_ without a file name, which SetUp takes as the sign to skip the
  // test. The programs are looked for before the identities are made, because making them runs
  // openssl and throws when it fails.
  static void SetUpTestSuite() {
    for (const char* judge : {"openssl", "pdfsig", "pdftoppm", "qpdf"}) {
      if (!testing::HaveProgram(judge)) return;
    }
    rsa_ = MakeRsaIdentity(*identities_);
    ec_ = MakeLegacyEcIdentityWithChain(*identities_);
  }

  void SetUp() override {
    if (rsa_.file.empty()) GTEST_SKIP() << "openssl, pdfsig, pdftoppm and qpdf are needed";
    input_ = folder_.Path("input.pdf");
    testing::SimpleDocument(1).WriteTo(input_);
  }

  // Signs invisibly unless a test asks otherwise. The contact, place and reason are fixed, and the
  // first test looks for this reason in the signed file, so the two have to change together.
  void Sign(const std::string& input, const std::string& output, const Identity& identity, int visible = 0,
            double left = 0, double top = 0, const std::string& bitmap = "") const {
    processor_.AddDigitalSignature(input.c_str(), output.c_str(), Wide(identity.file).c_str(),
                                   Wide(identity.password).c_str(), L"office@example.org", L"Here", L"Approved",
                                   visible, 100, left, top, bitmap.c_str());
  }

  // Turns the library's exception into its code, and a call that returns into kSuccess. An
  // exception of another type passes through and fails the test.
  template <class Call>
  static prcResult ResultOf(Call&& call) {
    try {
      call();
    } catch (const CPDFProcException& error) {
      return error.GetErrorCode();
    }
    return prcResult::kSuccess;
  }

  // The identities come from no authority that the system knows, so -nocert leaves the certificate
  // out and the report speaks of the signature itself.
  static std::string Pdfsig(const std::string& path) { return RunCommand({"pdfsig", "-nocert", path}).output; }

  // openssl's verdict on the last signature, checking the certificate against the CA when there is one.
  bool OpensslVerifies(const std::string& path, const std::string& ca) const {
    // The signature is detached from what it signs, so both are cut out of the file and given to
    // openssl separately. A later call in the same test overwrites these two files.
    const testing::SignedParts parts = testing::LastSignature(path);
    const std::string signature = folder_.Write("signature.der", parts.signature);
    const std::string content = folder_.Write("content.bin", parts.signedBytes);
    // By default openssl wants a certificate meant for signing mail; "-purpose any" lifts that
    // demand.
    std::vector<std::string> command = {"openssl", "cms",      "-verify", "-binary",  "-inform", "DER",  "-in",
                                        signature, "-content", content,   "-purpose", "any",     "-out", "/dev/null"};
    if (ca.empty()) {
      // A self-signed certificate has no issuer to check against, so -noverify drops the chain
      // check while the signature over the content is still checked.
      command.push_back("-noverify");
    } else {
      command.insert(command.end(), {"-CAfile", ca});
    }
    return RunCommand(command).status == 0;
  }

  // The identities' file names point into this folder, so it has to outlive the tests of the
  // suite.
  static inline std::unique_ptr<testing::ScratchFolder> identities_ = std::make_unique<testing::ScratchFolder>();
  static inline Identity rsa_;
  static inline Identity ec_;
  testing::ScratchFolder folder_;
  std::string input_;
  CPDFProcessor processor_;
};

// Runs both identities through the same checks: the outside judges accept the file, the library
// reads the signer back, and a changed copy is refused.
TEST_F(AddDigitalSignature, MakesASignatureThatPdfsigAndOpensslAcceptAndAChangedByteBreaks) {
  const struct {
    const Identity& identity;
    std::wstring signer;
  } cases[] = {{rsa_, L"Jérôme Roe"}, {ec_, L"Chained Signer"}};
  for (const auto& [identity, signer] : cases) {
    SCOPED_TRACE(identity.file);
    const std::string output = folder_.Path("signed.pdf");
    Sign(input_, output, identity);
    const std::string report = Pdfsig(output);
    EXPECT_NE(report.find("Signature Validation: Signature is Valid."), std::string::npos) << report;
    EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
    EXPECT_TRUE(OpensslVerifies(output, identity.ca));
    EXPECT_EQ(RunCommand({"qpdf", "--check", output}).status, 0);
    const std::string text = testing::ReadFile(output);
    // The hex is the UTF-16 byte order mark FEFF followed by "Approved", the reason Sign gives:
    // 0041 is A, 0070 is p, and so on.
    EXPECT_NE(text.find("/Reason <feff0041007000700072006f007600650064>"), std::string::npos);
    EXPECT_NE(text.find("/ContactInfo <feff"), std::string::npos);

    // The 32 handed over with the buffers is their size in characters, not in bytes.
    wchar_t name[32], date[32], time[32], zone[32];
    EXPECT_EQ(processor_.GetDigitalSignatureInformation(output.c_str(), "", name, date, time, zone, 32), 1);
    EXPECT_EQ(std::wstring(name), signer);
    EXPECT_TRUE(std::regex_match(std::wstring(date), std::wregex(LR"(\d{4}/\d\d/\d\d)")));
    EXPECT_TRUE(std::regex_match(std::wstring(zone), std::wregex(LR"([+-]\d\d:\d\d)")));

    // Turning 612 into 712 in place keeps the length of the file and the offsets in it, so the
    // judges still find the signature and it is the digest of the signed bytes that no longer
    // fits.
    std::string changed = text;
    changed[changed.find("612")] = '7';
    const std::string tampered = folder_.Write("tampered.pdf", changed);
    EXPECT_EQ(Pdfsig(tampered).find("Signature is Valid"), std::string::npos);
    EXPECT_FALSE(OpensslVerifies(tampered, identity.ca));
  }
}

// Left and top are measured on the page as the reader sees it, so a rotated page needs another
// rectangle and a matrix that turns the picture back.
TEST_F(AddDigitalSignature, PlacesAVisibleSignatureUprightOnThePageAsDisplayed) {
  const std::string bitmap = folder_.Write("picture.bmp", QuadrantBitmap(200, 100));
  // The picture measures 150 by 75 points. Unrotated, left 50 gives x from 50 to 200, and top 100
  // gives y from 792 - 100 = 692 down to 617. With /Rotate 90 the distance from the displayed top
  // runs along the page's x, from 100 to 175, and the distance from the left along its y, from 50
  // to 200; the matrix turns the picture a quarter counterclockwise to cancel the page's clockwise
  // turn.
  const struct {
    std::string pageEntries, rect, matrix;
  } cases[] = {
      {"/MediaBox [0 0 612 792]", "50 617 200 692", "1 0 0 1 0 0"},
      {"/MediaBox [0 0 612 792] /Rotate 90", "100 50 175 200", "0 1 -1 0 0 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pageEntries);
    testing::SimpleDocument(1, c.pageEntries).WriteTo(input_);
    const std::string output = folder_.Path("visible.pdf");
    Sign(input_, output, rsa_, 1, 50, 100, bitmap);
    const std::string text = testing::ReadFile(output);
    EXPECT_NE(text.find("/Rect [ " + c.rect + " ]"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("/FRM \\d+ 0 R>> >>\n/Type /XObject\n/Subtype /Form\n/FormType 1\n"
                                                   "/Matrix \\[ " +
                                                   c.matrix + " \\]")));
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(/DSz \d+ 0 R)")));
    EXPECT_NE(Pdfsig(output).find("Signature is Valid"), std::string::npos);

    // Seen as displayed at 72 dpi: the picture's top quadrants stand left and right at its top.
    ASSERT_EQ(RunCommand({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", output, folder_.Path("page")}).status, 0);
    const std::string image = testing::ReadFile(folder_.Path("page-1.ppm"));
    std::size_t width = 0, height = 0;
    int data = 0;
    // The %*c takes the one whitespace character after 255 and %n stores how much was read, which
    // is where the samples start. Neither counts as a conversion, hence the expected 2.
    ASSERT_EQ(std::sscanf(image.c_str(), "P6 %zu %zu 255%*c%n", &width, &height, &data), 2);
    const auto pixel = [&](std::size_t x, std::size_t y) {
      const std::size_t at = static_cast<std::size_t>(data) + 3 * (y * width + x);
      return std::string{image[at], image[at + 1], image[at + 2]};
    };
    // At 72 dpi a pixel is a point, so on both pages the picture covers x 50 to 200 and y 100 to
    // 175, and its quadrants meet near (125, 137). The probes lie well inside a quadrant. The
    // lengths are given because the colours contain zero bytes, which would end a plain literal
    // early.
    EXPECT_EQ(pixel(60, 110), std::string("\xFF\x00\xFF", 3));
    EXPECT_EQ(pixel(190, 110), std::string("\x00\xFF\x00", 3));
    EXPECT_EQ(pixel(60, 170), std::string("\x00\x00\xFF", 3));
  }
}

// A reference to an undefined object counts as null. If signing gave one of its new objects such a
// number, the old reference would suddenly lead to that object.
TEST_F(AddDigitalSignature, TakesNoNumberThatTheInputNamesWithoutDefiningIt) {
  const std::string bitmap = folder_.Write("picture.bmp", QuadrantBitmap(20, 10));
  // What the trailer names, and the form and the page.
  using enum testing::UndefinedHolder;
  for (const testing::UndefinedHolder holder : {kFormFields, kFormFonts, kPageFonts, kPagePictures, kAnnotations}) {
    SCOPED_TRACE(static_cast<int>(holder));
    testing::WriteDocumentNamingUndefinedObjects(input_, holder);
    const std::string output = folder_.Path("signed.pdf");
    Sign(input_, output, rsa_, 1, 50, 100, bitmap);
    // An empty text means that no fault was found.
    EXPECT_EQ(testing::UndefinedNamesFaults(output, testing::UndefinedNames(holder)), "");
    EXPECT_NE(Pdfsig(output).find("Signature is Valid"), std::string::npos);
  }
}

// The second signing must leave the bytes covered by the first one untouched, or the first
// signature would stop being valid.
TEST_F(AddDigitalSignature, SigningTwiceKeepsEveryFieldAndBothSignaturesValid) {
  testing::PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R/AcroForm 4 0 R>>");
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Annots[5 0 R 6 0 R 7 0 R]>>");
  pdf.Add("<</Fields[5 0 R 6 0 R 7 0 R]/DR<</Font<</Helv 8 0 R>>>>/DA(/Helv 0 Tf 0 g)>>");
  // These become objects 5 to 7, as the page and the form already name them. The last one occupies
  // the name Signature4, so the two signings have to move on to Signature5 and Signature6.
  for (const char* name : {"one", "two", "Signature4"}) {
    pdf.Add(std::string("<</FT/Tx/T(") + name + ")/Type/Annot/Subtype/Widget/Rect[10 10 50 30]/P 3 0 R>>");
  }
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
  pdf.WriteTo(input_);
  const std::string once = folder_.Path("once.pdf");
  const std::string twice = folder_.Path("twice.pdf");
  Sign(input_, once, ec_);
  Sign(once, twice, rsa_);

  const std::string report = Pdfsig(twice);
  std::size_t valid = 0;
  // Stepping one character past a match keeps the search from finding the same one again.
  for (std::size_t at = 0; (at = report.find("Signature is Valid", at)) != std::string::npos; ++at) ++valid;
  EXPECT_EQ(valid, 2u) << report;
  const std::string fields = RunCommand({"qpdf", "--json", "--json-key=acroform", twice}).output;
  // The quotes belong to the search text, so a name has to match as a whole JSON string.
  for (const char* name : {"\"one\"", "\"two\"", "\"Signature4\"", "\"Signature5\"", "\"Signature6\""}) {
    EXPECT_NE(fields.find(name), std::string::npos) << name;
  }
  wchar_t name[64];
  // With two signatures present the query reports the first signer. The null buffers show that a
  // caller may leave out what it does not want.
  EXPECT_EQ(processor_.GetDigitalSignatureInformation(twice.c_str(), "", name, nullptr, nullptr, nullptr, 64), 1);
  EXPECT_EQ(std::wstring(name), L"Chained Signer");
}

// Whatever the cause of the failure, the earlier output must survive and no extra file may stay
// behind.
TEST_F(AddDigitalSignature, FailsWithoutOutputWhenTheSignatureCannotBeMade) {
  const std::string bitmap = folder_.Write("picture.bmp", QuadrantBitmap(20, 10));
  const std::string notAnIdentity = folder_.Write("not.p12", "not a PKCS#12 file");
  const Identity wrongPassword{rsa_.file, "wrong", ""};
  const Identity missing{folder_.Path("missing.p12"), "pw", ""};
  // The case that uses this identity asks for a visible signature with a good bitmap, so its
  // failure can only be blamed on the identity.
  const Identity garbage{notAnIdentity, "pw", ""};
  const std::string empty = folder_.Path("no pages.pdf");
  testing::SimpleDocument(0).WriteTo(empty);
  const struct {
    std::string what, input;
    Identity identity;
    int visible;
    std::string bitmap;
    prcResult result;
  } cases[] = {
      {"a wrong password", input_, wrongPassword, 0, "", prcResult::kSignatureUnavailable},
      {"a missing identity", input_, missing, 0, "", prcResult::kSignatureUnavailable},
      {"a file that is no identity", input_, garbage, 1, bitmap, prcResult::kSignatureUnavailable},
      {"a missing bitmap", input_, rsa_, 1, folder_.Path("missing.bmp"), prcResult::kInvalidParameter},
      {"a bitmap that is none", input_, rsa_, 1, notAnIdentity, prcResult::kInvalidParameter},
      {"a document without pages", empty, rsa_, 0, "", prcResult::kInvalidParameter},
  };
  const std::string output = folder_.Write("output.pdf", "earlier output");
  // Counted after the inputs and the earlier output are written, so a temporary file left by a
  // failed signing would raise the number.
  const int files = folder_.Count();
  for (const auto& c : cases) {
    EXPECT_EQ(ResultOf([&] { Sign(c.input, output, c.identity, c.visible, 10, 10, c.bitmap); }), c.result) << c.what;
    EXPECT_EQ(testing::ReadFile(output), "earlier output") << c.what;
    EXPECT_EQ(folder_.Count(), files) << c.what;
  }
}

}  // namespace
}  // namespace zel::pivra::processor
