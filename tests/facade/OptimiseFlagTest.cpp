// With the optimisation flag set, an operation that writes an incremental update hands the document it has
// open to the optimisation of its result. The hand-over must not show: the file is the one that optimising
// the operation's output afresh writes.
#include <regex>
#include <string>
#include <vector>

#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

using namespace processor;

// Three pages in an object stream, with an outline, an information dictionary and inherited resources:
// what the updates revise and what they leave as it was both come from the stream.
void WriteInput(const std::string& path) {
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R /Outlines 7 0 R >>");
  pdf.Add(
      "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 612 792] "
      "/Resources << /Font << /F1 6 0 R >> >> >>");
  for (int page = 0; page < 3; ++page) pdf.Add("<< /Type /Page /Parent 2 0 R /Contents 8 0 R >>");
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.Add("<< /Type /Outlines /First 9 0 R /Last 9 0 R /Count 1 >>");
  pdf.Add(Stream("BT /F1 12 Tf 72 720 Td (Hello) Tj ET"));
  pdf.Add("<< /Title (One) /Parent 7 0 R /Dest [4 0 R /Fit] >>");
  pdf.Add("<< /Title (Before) /Producer (Builder) >>");
  WriteFile(path, pdf.BuildPacked("FlateDecode", "/Root 1 0 R /Info 10 0 R"));
}

// The file without its identifiers, which each writing makes anew from the time and the path.
std::string WithoutIdentifiers(const std::string& path) {
  static const std::regex kIdentifiers(R"(/ID\s*\[\s*<[0-9A-Fa-f]*>\s*<[0-9A-Fa-f]*>\s*\])");
  return std::regex_replace(ReadFile(path), kIdentifiers, "/ID[]");
}

class OptimiseFlag : public ::testing::TestWithParam<Call> {
 protected:
  ScratchFolder folder_;
};

TEST_P(OptimiseFlag, GivesWhatOptimisingTheOutputGives) {
  const std::string input = folder_ / "in.pdf";
  WriteInput(input);
  const std::string flagged = folder_ / "flagged.pdf";
  const std::string plain = folder_ / "plain.pdf";
  const std::string optimised = folder_ / "optimised.pdf";
  CPDFProcessor processor;
  processor.SetOptimizeAfterEachProcess(1);
  GetParam().run(processor, input.c_str(), flagged.c_str());
  processor.SetOptimizeAfterEachProcess(0);
  GetParam().run(processor, input.c_str(), plain.c_str());
  processor.Optimize(plain.c_str(), optimised.c_str(), nullptr);
  EXPECT_NE(ReadFile(flagged), ReadFile(plain));
  EXPECT_EQ(WithoutIdentifiers(flagged), WithoutIdentifiers(optimised));
}

// A file to attach, for as long as the tests run.
std::wstring AttachedFile() {
  static const ScratchFolder folder;
  const std::string path = folder / "attached.txt";
  WriteFile(path, "attached");
  return {path.begin(), path.end()};
}

// Every operation that writes an incremental update and is optimised afterwards.
std::vector<Call> HandingOver() {
  const std::wstring attached = AttachedFile();
  return {
      {"RotatePages", [](auto& p, auto in, auto out) { p.RotatePages(in, out, 0, 1, prcPageRotation::kRotate90); }},
      {"DeletePages", [](auto& p, auto in, auto out) { p.DeletePages(in, out, 1, 1); }},
      {"ExtractPages", [](auto& p, auto in, auto out) { p.ExtractPages(in, out, 0, 1); }},
      {"SetDocumentInfo",
       [](auto& p, auto in, auto out) {
         p.SetDocumentInfo(in, out, L"After", nullptr, nullptr, nullptr, nullptr, L"");
       }},
      {"SetDocumentInfoXMP",
       [](auto& p, auto in, auto out) {
         p.SetDocumentInfoXMP(in, out, L"After", L"Author", nullptr, nullptr, nullptr, nullptr);
       }},
      {"AddHyperlink",
       [](auto& p, auto in, auto out) {
         p.AddHyperlink(in, out, 0, 2, 10, 10, 100, 40, L"https://example.org/", prcAnnotBorderStyle::kNone, 0);
       }},
      {"AddSquareCircle",
       [](auto& p, auto in, auto out) {
         p.AddSquareCircle(in, out, 0, 2, 10, 10, 100, 40, 2, L"c", L"t", L"s", 1, 0xFF, 0xFF00, 50);
       }},
      {"AddNote",
       [](auto& p, auto in, auto out) {
         p.AddNote(in, out, 0, 2, 10, 10, L"note", L"t", L"s", prcNoteIcon::kComment, 0xFF, 0);
       }},
      {"AddAttachment",
       [attached](auto& p, auto in, auto out) {
         p.AddAttachment(in, out, 0, 1, 10, 10, attached.c_str(), L"t", L"s", L"c", prcAttachIcon::kTag, 0xFF);
       }},
      {"AddRubberStamp",
       [](auto& p, auto in, auto out) {
         p.AddRubberStamp(in, out, 0, 2, 10, 10, 100, 40, L"c", L"t", L"s", prcStampIcon::kDraft, 0xFF);
       }},
      {"AddFreeText",
       [](auto& p, auto in, auto out) {
         p.AddFreeText(in, out, 0, 2, 10, 10, L"page %p of %P", L"t", L"s", 12, prcDefaultFont::kCourier, 0xFF);
       }},
      {"AddPDFText",
       [](auto& p, auto in, auto out) {
         p.AddPDFText(in, out, 0, 2, 10, 10, L"page %p", 12, prcDefaultFont::kTimesRoman, 0xFF);
       }},
      {"AddAcroFormTextField",
       [](auto& p, auto in, auto out) { p.AddAcroFormTextField(in, out, 10, 100, 200, 80, "field"); }},
      {"AddDocumentJavaScript",
       [](auto& p, auto in, auto out) {
         p.AddDocumentJavaScript(in, out, L"app.alert(1);", prcJSDocActionType::kWillPrint);
       }},
      {"AddDateTimeTextForPrint",
       [](auto& p, auto in, auto out) {
         p.AddDateTimeTextForPrint(in, out, L"this.print();", 10, 100, 200, 80, "printed");
       }},
      {"AppendBookmark",
       [](auto& p, auto in, auto out) { p.AppendBookmark(in, out, L"Two", 1, 2, prcZoomType::kFitPage, 1); }},
      {"DeleteAllBookmarks", [](auto& p, auto in, auto out) { p.DeleteAllBookmarks(in, out, nullptr); }},
  };
}

INSTANTIATE_TEST_SUITE_P(Operations, OptimiseFlag, ::testing::ValuesIn(HandingOver()), NameOfCall);

}  // namespace
}  // namespace zel::pivra::testing
