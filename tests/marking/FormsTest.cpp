/*
 * Checks the calls that add form fields and document scripts, by reading the saved file back
 * through ZosDoc. Raw shows whether an entry is still a reference, while Bytes and Script follow
 * references to the content. The tests cover joining an existing form, creating a new one, keeping
 * older scripts and leaving the output path alone when a call is refused.
 */
#include "marking/MarkingFixture.h"
#include "objects/ZosModifier.h"

namespace zel::pivra::testing {
namespace {

using objects::ZosDoc;
using processor::CPDFProcessor;
using processor::prcJSDocActionType;

// A script may be stored as a string or as a stream; both are reduced to their plain bytes so that
// a test need not care which was written. A null value or another type gives "(none)".
std::string Bytes(ZosDoc& doc, const objects::ZosObjPtr& value) {
  if (const auto* string = value ? value->As<objects::ZosString>() : nullptr) return string->Bytes();
  if (const auto* stream = value ? value->As<objects::ZosStream>() : nullptr) {
    return objects::DecodeStreamData(&doc, *stream);
  }
  return "(none)";
}

// An entry as written, references unresolved.
std::string Raw(const objects::ZosObjPtr& dict, std::string_view key) {
  // The dictionary itself must already be resolved; anything else gives "(none)", just like a
  // missing key.
  const auto* entries = dict ? dict->As<objects::ZosDict>() : nullptr;
  const auto* value = entries ? entries->Get(key) : nullptr;
  return value ? objects::ToPdfText(*value) : "(none)";
}

std::string Script(ZosDoc& doc, std::string_view event) {
  return Bytes(doc, doc.Get(doc.Get(doc.Get(doc.GetRoot(), "AA"), event), "JS"));
}

TEST(Forms, TheFieldJoinsTheFormAndThePagesThatAreThere) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(2);
  pdf.Set(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 5 0 R >>");
  pdf.Set(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [6 0 R] >>");
  pdf.Add("<< /Fields [6 0 R] /DR << /Font << /Helv 7 0 R >> >> >>");
  pdf.Add("<< /Type /Annot /Subtype /Widget /FT /Tx /T (old) /Rect [0 0 9 9] /P 3 0 R >>");
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  // The box is passed as left, top, right, bottom, and the widget's Rect below must list the
  // lower-left corner first: 100 680 300 700.
  CPDFProcessor().AddAcroFormTextField(input.c_str(), output.c_str(), 100, 700, 300, 680, "Total (net)");
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  const auto form = doc.Get(doc.GetRoot(), "AcroForm");
  const auto* fields = doc.Get(form, "Fields")->As<objects::ZosArray>();
  // An assertion that stops the test, since the next line takes the element at index 1.
  ASSERT_EQ(fields->GetCount(), 2u);
  const auto field = doc.Resolve(doc.Get(form, "Fields"), fields->Get(1));
  EXPECT_EQ(Bytes(doc, doc.Get(field, "T")), "Total (net)");
  EXPECT_EQ(Raw(doc.Get(doc.Get(form, "DR"), "Font"), "Helv"), "7 0 R");
  const auto pages = objects::CollectPages(doc);
  // The first page had one annotation and must now have two: the old widget and the new field's
  // one.
  EXPECT_EQ(doc.Get(pages[0].dict, "Annots")->As<objects::ZosArray>()->GetCount(), 2u);
  const auto kids = doc.Get(field, "Kids");
  // The field has one widget per page, so two pages give two kids, and the second must name page
  // object 4 as its P.
  ASSERT_EQ(kids->As<objects::ZosArray>()->GetCount(), 2u);
  const auto second = doc.Resolve(kids, kids->As<objects::ZosArray>()->Get(1));
  EXPECT_EQ(Raw(second, "Rect"), "[ 100 680 300 700 ]");
  EXPECT_EQ(Raw(second, "P"), "4 0 R");
  // Parentheses in the name are escaped in the file, though reading it back gives them plain.
  EXPECT_NE(Appended(input, output).find("/T(Total \\(net\\))"), std::string::npos);
}

TEST(Forms, ScriptsAreStoredAsGivenAndAReferencedAAWorks) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(1);
  pdf.Set(1, "<< /Type /Catalog /Pages 2 0 R /AA 4 0 R >>");
  // The existing WillPrint action sits in a dictionary the catalog only refers to. Both new
  // scripts must be added there without losing it.
  pdf.Add("<< /WP 5 0 R >>");
  pdf.Add("<< /S /JavaScript /JS (old) >>");
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  const CPDFProcessor processor;
  processor.AddDocumentJavaScript(input.c_str(), output.c_str(), L"var a = 1;\r\nvar b = 'x';\n",
                                  prcJSDocActionType::kDidPrint);
  processor.AddDocumentJavaScript(output.c_str(), output.c_str(), L"app.alert('Grüße 文');",
                                  prcJSDocActionType::kWillSave);
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  EXPECT_EQ(Script(doc, "WP"), "old");
  // A bare CR LF inside a PDF literal string is read back as a single LF, so getting both bytes
  // back shows that the writer protects them.
  EXPECT_EQ(Script(doc, "DP"), "var a = 1;\r\nvar b = 'x';\n");
  const std::u16string wide = u"app.alert('Grüße 文');";
  std::string utf16 = "\xFE\xFF";
  // Each unit is split high byte first: U+6587 gives 65 87, and U+00FC gives 00 FC. The script has
  // characters outside ASCII, so it is expected in UTF-16, unlike the plain one above.
  for (const char16_t unit : wide) utf16 += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  EXPECT_EQ(Script(doc, "WS"), utf16);
  EXPECT_EQ(Raw(doc.GetRoot(), "AA"), "4 0 R") << "the catalog keeps its reference";

  const std::string refused = folder / "refused.pdf";
  // An action type the call does not accept is refused with -4, and no output file may be left
  // behind.
  EXPECT_EQ(NumericCodeOf(
                [&] { processor.AddDocumentJavaScript(input.c_str(), refused.c_str(), L"1;", prcJSDocActionType(5)); }),
            -4);
  EXPECT_FALSE(folder.Holds("refused.pdf"));
}

TEST(Forms, ThePrintFieldComesWithBothScriptsOrNotAtAll) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  SimpleDocument(2).WriteTo(input);
  const std::string script = folder.Write("stamp.js", "var d = new Date();\r\n\tthis.getField('when').value = d;?\r\n");
  const std::string output = folder / "out.pdf";
  const CPDFProcessor processor;
  // Widening char by char is right only for ASCII paths.
  const std::wstring path(script.begin(), script.end());
  processor.AddDateTimeTextForPrint(input.c_str(), output.c_str(), path.c_str(), 10, 30, 90, 10, "wh\"en");
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  EXPECT_EQ(Script(doc, "WP"), ReadFile(script));
  // The quote in the field name is escaped for JavaScript, as the name lands inside a quoted
  // string of the generated script.
  EXPECT_EQ(Script(doc, "DP"),
            "var fldObj = this.getField(\"wh\\\"en\");fldObj.readonly = false;fldObj.hidden = true;");
  EXPECT_EQ(ReadFile(output).substr(ReadFile(input).size()).find("%%EOF") != std::string::npos, true);
  // A new form: the field takes the first new number, then come the dingbats font, the encoding, Helvetica
  // and the form.
  const auto size = ZosDoc(input, "").GetSize();
  const auto form = doc.Get(doc.GetRoot(), "AcroForm");
  const auto resources = doc.Get(form, "DR");
  // Numbers count up from the input's size, the first unused one. With objects 1 to 4 in the
  // input, the field is 5 and the form 9.
  const auto number = [&](std::uint32_t offset) { return std::to_string(size + offset) + " 0 R"; };
  EXPECT_EQ(Raw(doc.Get(resources, "Font"), "ZaDb"), number(1));
  EXPECT_EQ(Raw(doc.Get(resources, "Encoding"), "PDFDocEncoding"), number(2));
  EXPECT_EQ(Raw(doc.Get(resources, "Font"), "Helv"), number(3));
  EXPECT_EQ(Raw(doc.GetRoot(), "AcroForm"), number(4));
  EXPECT_EQ(Raw(form, "Fields"), "[ " + number(0) + " ]");

  // The output path already holds a file, so the failed call below must find out that the script
  // is unreadable before it touches that file.
  const std::string kept = folder.Write("kept.pdf", "an earlier result");
  EXPECT_EQ(NumericCodeOf([&] {
              processor.AddDateTimeTextForPrint(input.c_str(), kept.c_str(), L"/no/such/script.js", 10, 30, 90, 10,
                                                "when");
            }),
            -6);
  EXPECT_EQ(ReadFile(kept), "an earlier result");
  // The input, the script, the good output and the kept file make four; a fifth would be a
  // temporary file left over.
  EXPECT_EQ(folder.Count(), 4);
}

}  // namespace
}  // namespace zel::pivra::testing
