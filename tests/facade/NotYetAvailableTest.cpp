// Operations whose bodies are not in the library yet pass their checks and then raise -2, writing
// nothing. The cases also show where the facade leaves a value to the body: negative pages for
// the operations that do not forbid them, absent optional texts and buffers.
#include <vector>

#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

using namespace processor;

using P = const CPDFProcessor&;
using T = const char*;

const std::vector<Call> kPending = {
    {"Merge", [](P p, T in, T out) { p.Merge(in, in, out); }},
    {"MergeBatch",
     [](P p, T in, T out) {
       const char* inputs[] = {in, in, in};
       p.MergeBatch(inputs, 3, out);
     }},
    {"Split_SecondOutputOnly", [](P p, T in, T out) { p.Split(in, nullptr, out, 1); }},
    {"Split_NegativePage", [](P p, T in, T out) { p.Split(in, out, "", -1); }},
    {"DeletePages", [](P p, T in, T out) { p.DeletePages(in, out, 0, 0); }},
    {"ExtractPages", [](P p, T in, T out) { p.ExtractPages(in, out, 0, 0); }},
    {"RotatePages", [](P p, T in, T out) { p.RotatePages(in, out, 0, 0, prcPageRotation::kRotate270); }},
    {"Optimize", [](P p, T in, T out) { p.Optimize(in, out, nullptr); }},
    {"Encrypt",
     [](P p, T in, T out) {
       p.Encrypt(in, out, nullptr, nullptr, prcSecEncryption::k40Bit, prcSecAnnotationPerm::kDenied,
                 prcSecExtractionPerm::kDenied, prcSecModificationPerm::kDenied, prcSecPrintingPerm::kDenied);
     }},
    {"Decrypt", [](P p, T in, T out) { p.Decrypt(in, out, nullptr); }},
    {"Linearize", [](P p, T in, T out) { p.Linearize(in, out, ""); }},
    {"GetDocumentInfo_OneBuffer",
     [](P p, T in, T) {
       wchar_t author[8];
       p.GetDocumentInfo(in, nullptr, nullptr, author, nullptr, nullptr, nullptr, nullptr, 8);
     }},
    {"GetDigitalSignatureInformation_NoBuffers",
     [](P p, T in, T) { p.GetDigitalSignatureInformation(in, nullptr, nullptr, nullptr, nullptr, nullptr, 0); }},
    {"SetDocumentInfo_AllAbsent",
     [](P p, T in, T out) { p.SetDocumentInfo(in, out, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }},
    {"SetDocumentInfoXMP", [](P p, T in, T out) { p.SetDocumentInfoXMP(in, out, L"T", L"", L"S", L"K", L"C", L"P"); }},
    {"PDF2Text_NegativePages", [](P p, T in, T out) { p.PDF2Text(in, out, nullptr, -1, -1, nullptr, -4); }},
    {"PDF2Text_Region",
     [](P p, T in, T) {
       wchar_t* text = nullptr;
       p.PDF2Text(in, nullptr, 0, 0, 0, 612, 792, &text);
     }},
    {"ExtractAllBookmarks",
     [](P p, T in, T) {
       wchar_t* xml = nullptr;
       p.ExtractAllBookmarks(in, nullptr, &xml);
     }},
    {"ExtractAllHyperlinks",
     [](P p, T in, T) {
       wchar_t* xml = nullptr;
       p.ExtractAllHyperlinks(in, "", &xml);
     }},
    {"PrintToPhysicalPrinter", [](P p, T in, T) { p.PrintToPhysicalPrinter(in, "", 0, 0, 1, 5); }},
    {"AddHyperlink",
     [](P p, T in, T out) {
       p.AddHyperlink(in, out, 0, 0, 0, 0, 10, 10, L"https://example.org", prcAnnotBorderStyle::kDashed2, 0xFF);
     }},
    {"AddSquareCircle",
     [](P p, T in, T out) { p.AddSquareCircle(in, out, 0, 0, 0, 0, 10, 10, 1, L"", L"", L"", 0, 0, 0, 100); }},
    {"AddNote",
     [](P p, T in, T out) { p.AddNote(in, out, 0, 0, 100, 200, L"Note", L"", L"", prcNoteIcon::kHelp, 0, 0); }},
    {"AddAttachment",
     [](P p, T in, T out) {
       p.AddAttachment(in, out, 0, 0, 10, 10, L"a.txt", L"", L"", L"", prcAttachIcon::kTag, 0xFF000000);
     }},
    {"AddRubberStamp_EmptyContents",
     [](P p, T in, T out) {
       p.AddRubberStamp(in, out, 0, 0, 0, 0, 10, 10, L"", L"", L"", prcStampIcon::kTopSecret, 0);
     }},
    {"AddFreeText",
     [](P p, T in, T out) {
       p.AddFreeText(in, out, 0, 0, 10, 10, L"Page %p of %P", L"", L"", 12, prcDefaultFont::kTimesBold, 0);
     }},
    {"AddPDFText_NegativePages",
     [](P p, T in, T out) { p.AddPDFText(in, out, -1, -1, 10, 10, L"Text", 12, prcDefaultFont::kSymbol, 0); }},
    {"AddStamp",
     [](P p, T in, T out) {
       p.AddStamp(in, out, "picture.bmp", 1, prnStampHPosition::kRight, prnStampVPosition::kBottom,
                  prnStampZOrder::kUnderContent, 0.5, 0.5, 0, 100);
     }},
    {"AddWatermark",
     [](P p, T in, T out) {
       p.AddWatermark(in, out, prnWmarkHPosition::kLeft, prnWmarkVPosition::kTop, prnWmarkZOrder::kUnderContent,
                      prnWmarkAlignment::kRight, 0, 0, 1, L"DejaVu Sans", 24, 3, -45, 0xFF, 50, 1, L"A\r\nB");
     }},
    {"AddAcroFormTextField", [](P p, T in, T out) { p.AddAcroFormTextField(in, out, 10, 100, 200, 80, "name"); }},
    {"AddDocumentJavaScript",
     [](P p, T in, T out) { p.AddDocumentJavaScript(in, out, L"app.alert(1);", prcJSDocActionType::kDidSave); }},
    {"AddDateTimeTextForPrint_EmptyScript",
     [](P p, T in, T out) { p.AddDateTimeTextForPrint(in, out, L"", 10, 100, 200, 80, "printed"); }},
    {"AppendBookmark_NegativeDepthAndPage",
     [](P p, T in, T out) { p.AppendBookmark(in, out, L"Title", -1, -1, prcZoomType::kKeepZoom, 0); }},
    {"DeleteAllBookmarks", [](P p, T in, T out) { p.DeleteAllBookmarks(in, out, nullptr); }},
    {"AddDigitalSignature",
     [](P p, T in, T out) {
       p.AddDigitalSignature(in, out, L"id.p12", L"secret", L"", L"", L"", 1, 100, 10, 10, "sign.bmp");
     }},
};

class NotYetAvailable : public FacadeTest, public ::testing::WithParamInterface<Call> {};

TEST_P(NotYetAvailable, RaisesInternalErrorAfterItsChecks) { EXPECT_EQ(Run(GetParam()), prcResult::kInternalError); }

INSTANTIATE_TEST_SUITE_P(Facade, NotYetAvailable, ::testing::ValuesIn(kPending), NameOfCall);

}  // namespace
}  // namespace zel::pivra::testing
