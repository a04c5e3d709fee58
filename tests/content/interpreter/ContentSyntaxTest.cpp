// Content syntax as ISO 32000-1, 7.2 and 7.8.2 define it, seen through the text it shows.
#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "content/interpreter/Tokenizer.h"
#include "objects/Limits.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {
namespace {

struct SyntaxCase {
  const char* what;
  std::string content;
  std::string text;
};

TEST(ContentSyntax, ReadsValidContentAsTheStandardWritesIt) {
  ScratchFolder folder;
  const std::string nul("BT /F1 12 Tf 72 700 Td\0(Hello) Tj ET", 36);
  const std::vector<SyntaxCase> cases = {
      {"plain", "BT /F1 12 Tf 72 700 Td (Hello) Tj ET", "Hello"},
      {"NUL is white space", nul, "Hello"},
      {"form feed is white space", "BT\f/F1 12 Tf\f72 700 Td (Hello) Tj ET", "Hello"},
      {"a name ends at a delimiter", "BT /F1 12 Tf 72 700 Td[(Hel)(lo)]TJ ET", "Hello"},
      {"escapes in names", "BT /F#31 12 Tf 72 700 Td (Hello) Tj ET", "Hello"},
      {"a leading plus", "BT /F1 +12 Tf +72 +700 Td (Hello) Tj ET", "Hello"},
      {"long numbers", "BT /F1 12.000000000000000000001 Tf 72 700 Td (Hello) Tj ET", "Hello"},
      {"nested arrays and <> in a dictionary",
       "/Span << /A [[1 2] [3]] /B <> /C <<>> >> BDC BT /F1 12 Tf 72 700 Td (Hello) Tj ET EMC", "Hello"},
      {"a TJ array ends at its first closing bracket", "BT /F1 12 Tf 72 700 Td [(Hel) [(lo)] (x)] TJ ET", "Hello"},
      {"TJ arrays among other arrays",
       "[1 2] 0 d BT /F1 12 Tf 72 700 Td [(Hel)(lo)] TJ /Span << /A [(x)] >> BDC [(!)] TJ EMC ET", "Hello!"},
      {"comments anywhere", "BT %note\n/F1 12 Tf 72 700 Td (Hello)%x\nTj ET", "Hello"},
      {"unknown operators inside BX/EX", "BX foo EX BT /F1 12 Tf 72 700 Td (Hello) Tj ET", "Hello"},
      {"an unused resource name", "/Nothing Do BT /F1 12 Tf 72 700 Td (Hello) Tj ET", "Hello"},
      {"no Tf shows nothing", "BT 72 700 Td (Hello) Tj ET", ""},
  };
  for (const SyntaxCase& c : cases) {
    EXPECT_EQ(PageText(OnePageDocument(folder, c.content)), c.text) << c.what;
  }
}

// The tokens of an array are kept for the show of its strings, so that it is lexed once, but only up to a bound:
// a longer array is lexed again where it is shown, its text all read, and costs no more tokens than that.
// An array without strings keeps none.
TEST(ContentSyntax, LongArraysAreReadWholeAndKeepABoundedCountOfTokens) {
  std::string zeros;
  for (std::size_t i = 0; i < 8 * objects::limits::kMaxKeptArrayTokens; ++i) zeros += "0 ";
  const struct {
    std::string content;
    std::size_t kept;
  } cases[] = {
      {"[(Hel) -20 (lo)] TJ", 4},
      {"[(Hel) " + zeros + "(lo)] TJ", 0},
      {"[" + zeros + "] 0 d", 0},
      {"[3 1] 0 d", 0},
  };
  for (const auto& c : cases) {
    content::Tokenizer tokenizer(c.content);
    const content::Token array = tokenizer.NextToken();
    ASSERT_EQ(array.operand.kind, content::OperandKind::kArray);
    EXPECT_LE(tokenizer.KeptTokenCount(), objects::limits::kMaxKeptArrayTokens);
    const std::vector<objects::ZosToken>* tokens = tokenizer.ArrayTokens(array.operand.text);
    EXPECT_EQ(tokens ? tokens->size() : 0, c.kept) << c.content.substr(0, 20);
  }
  ScratchFolder folder;
  const std::string content = "BT /F1 12 Tf 72 700 Td [(Hel) " + zeros + "(lo)] TJ [" + zeros + "] 0 d (!) Tj ET";
  EXPECT_EQ(PageText(OnePageDocument(folder, content)), "Hello!");
}

TEST(ContentSyntax, AnUnknownOperatorFailsThePage) {
  ScratchFolder folder;
  EXPECT_EQ(PageText(OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (Hello) Tj ET foo")), "<result 2>");
  EXPECT_EQ(PageText(OnePageDocument(folder, "EX BX foo EX")), "<result 2>");
  EXPECT_EQ(PageText(OnePageDocument(folder, "BT (unterminated")), "<result 2>");
}

TEST(ContentSyntax, ContentsThatAreNoStreamsFailThePage) {
  ScratchFolder folder;
  struct Case {
    const char* contents;
    std::string text;
  } cases[] = {
      {"null", ""},  // no contents: an empty page
      {"5", "<result 2>"},
      {"[6 0 R 5 0 R]", "<result 2>"},
      {"[6 0 R 7 0 R]", "Hello\nWorld"},
  };
  for (const Case& c : cases) {
    PdfBuilder pdf;
    pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 " +
            std::string(kHelvetica) + " >> >> >>");
    pdf.Add(c.contents);
    pdf.Add("(not a stream)");
    pdf.Add(Stream("BT /F1 12 Tf 72 700 Td (Hello) Tj ET"));
    pdf.Add(Stream("BT /F1 12 Tf 72 600 Td (World) Tj ET"));
    const std::string path = folder.Path("contents.pdf");
    pdf.WriteTo(path);
    EXPECT_EQ(PageText(path), c.text) << c.contents;
  }
}

TEST(ContentSyntax, AnInlineImageEndsAtItsRealEnd) {
  ScratchFolder folder;
  // Eight samples, of which " EI " are four: the size of unfiltered data says where it ends.
  const std::string unfiltered = "BI /W 8 /H 1 /BPC 8 /CS /G ID A EI BCD EI BT /F1 12 Tf 72 700 Td (After) Tj ET";
  EXPECT_EQ(PageText(OnePageDocument(folder, unfiltered)), "After");
  // Filtered data has no known size: an EI followed by binary bytes is not the end.
  const std::string filtered =
      "BI /W 8 /H 8 /CS /RGB /BPC 8 /F /Fl ID x\x9c EI \x01\x02\xff\x7f\n EI BT /F1 12 Tf 72 700 Td (After) Tj ET";
  EXPECT_EQ(PageText(OnePageDocument(folder, filtered)), "After");
}

TEST(ContentSyntax, FormsRunWithTheirOwnResourcesAndEnd) {
  ScratchFolder folder;
  // Form 5 shows text in a font of its own and then draws itself: the recursion is cut, not followed.
  const std::string form = Stream("BT /G 12 Tf 72 600 Td (Inside) Tj ET /Me Do",
                                  "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /G " +
                                      std::string(kHelvetica) + " >> /XObject << /Me 5 0 R >> >>");
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add(
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /XObject << /X 5 0 R "
      ">> >> >>");
  pdf.Add(Stream("/X Do"));
  pdf.Add(form);
  const std::string path = folder.Path("form.pdf");
  pdf.WriteTo(path);
  const std::string text = PageText(path);
  EXPECT_EQ(text.substr(0, 6), "Inside");
}

}  // namespace
}  // namespace zel::pivra::testing
