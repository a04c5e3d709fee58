// Every operation refuses bad arguments with -3 before it opens or writes anything: null or empty
// required texts, null out-pointers, negative pages where the operation forbids them, and 64-bit
// values that do not fit the 32 bits the operation takes.
#include <vector>

#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

using namespace processor;

// Each row of kRefused is a named call with a bad argument, or with no place at all for the
// results, while its other arguments are plausible. The parameterised test runs the rows one by
// one through the facade fixture and expects the same code from each, so covering another
// operation takes only another row. The two constants have 32 zero low bits: cut down to 32 bits
// they would become 0, which many operations accept, so a missing range check would show as a call
// that is not refused. The shifts need a 64-bit long.
constexpr long kBeyond32Bits = 1L << 32;
// Colours are passed as unsigned long, hence the separate constant. Narrowed, it would be colour
// 0, which other rows pass as a good value.
constexpr unsigned long kColorBeyond32Bits = 1UL << 32;
using P = const CPDFProcessor&;
using T = const char*;

// The lambdas capture nothing and get the processor, an input path and an output path; a parameter
// that a row does not need stays unnamed. The part of a name after the underscore tells which
// argument is bad. Names should stay unique and keep to letters, digits and underscores, as gtest
// requires of test names.
const std::vector<Call> kRefused = {
    {"Merge_NullFirstInput", [](P p, T in, T out) { p.Merge(nullptr, in, out); }},
    {"Merge_EmptySecondInput", [](P p, T in, T out) { p.Merge(in, "", out); }},
    {"Merge_EmptyOutput", [](P p, T in, T) { p.Merge(in, in, ""); }},
    {"MergeBatch_NullArray", [](P p, T, T out) { p.MergeBatch(nullptr, 1, out); }},
    {"MergeBatch_NegativeCount",
     [](P p, T in, T out) {
       // The array holds a good path, so the count alone is wrong. Taken as an unsigned size, -1
       // would run far past the one entry.
       const char* inputs[] = {in};
       p.MergeBatch(inputs, -1, out);
     }},
    {"MergeBatch_NullEntry",
     [](P p, T in, T out) {
       // The null stands second and the count covers it, so a check of the first entry alone would
       // miss it.
       const char* inputs[] = {in, nullptr};
       p.MergeBatch(inputs, 2, out);
     }},
    {"MergeBatch_EmptyOutput",
     [](P p, T in, T) {
       // Both inputs are good here, which leaves the empty output as the only reason to refuse.
       const char* inputs[] = {in, in};
       p.MergeBatch(inputs, 2, "");
     }},
    {"Split_NullInput", [](P p, T, T out) { p.Split(nullptr, out, out, 1); }},
    {"Split_NoOutputs", [](P p, T in, T) { p.Split(in, nullptr, "", 1); }},
    {"Split_PageBeyond32Bits", [](P p, T in, T out) { p.Split(in, out, nullptr, kBeyond32Bits); }},
    {"DeletePages_EmptyOutput", [](P p, T in, T) { p.DeletePages(in, "", 0, 0); }},
    {"DeletePages_NegativeFirst", [](P p, T in, T out) { p.DeletePages(in, out, -1, 0); }},
    {"DeletePages_LastBeyond32Bits", [](P p, T in, T out) { p.DeletePages(in, out, 0, kBeyond32Bits); }},
    {"ExtractPages_NegativeLast", [](P p, T in, T out) { p.ExtractPages(in, out, 0, -1); }},
    {"RotatePages_NullInput",
     [](P p, T, T out) { p.RotatePages(nullptr, out, 0, 0, prcPageRotation::kRotate90); }},
    {"RotatePages_NegativeLast", [](P p, T in, T out) { p.RotatePages(in, out, 0, -2, prcPageRotation::kRotate90); }},
    {"Optimize_EmptyInput", [](P p, T, T out) { p.Optimize("", out, nullptr); }},
    {"Encrypt_NullOutput",
     [](P p, T in, T) {
       // Passwords and permissions are all valid, so the refusal has to come from the null output.
       p.Encrypt(in, nullptr, "user", "owner", prcSecEncryption::k128Bit, prcSecAnnotationPerm::kAllowed,
                 prcSecExtractionPerm::kAllowed, prcSecModificationPerm::kAllowed, prcSecPrintingPerm::kAllowed);
     }},
    {"Decrypt_EmptyOutput", [](P p, T in, T) { p.Decrypt(in, "", "owner"); }},
    {"Linearize_NullInput", [](P p, T, T out) { p.Linearize(nullptr, out, nullptr); }},
    {"GetVersionNumber_NullPath",
     [](P p, T, T) {
       // A place for the major number is given, so only the null path is at fault. The next row
       // turns this round: a good path and nowhere to put a number.
       long major = 0;
       p.GetVersionNumber(nullptr, &major, nullptr);
     }},
    {"GetVersionNumber_NoPointers", [](P p, T in, T) { p.GetVersionNumber(in, nullptr, nullptr); }},
    {"IsEncrypted_EmptyPath", [](P p, T, T) { p.IsEncrypted(""); }},
    {"HasUserPassword_NullPath", [](P p, T, T) { p.HasUserPassword(nullptr); }},
    {"HasPassword_EmptyPath", [](P p, T, T) { p.HasPassword(""); }},
    {"GetPageCount_EmptyPath", [](P p, T, T) { p.GetPageCount("", nullptr); }},
    {"GetPageSize_NullWidth",
     [](P p, T in, T) {
       // One good pointer is not enough: the width is required even when the height has a place to
       // go.
       double height = 0;
       p.GetPageSize(in, 0, nullptr, &height);
     }},
    {"GetPageSize_NegativePage",
     [](P p, T in, T) {
       // A negative page is refused here and not read as the last page.
       double width = 0, height = 0;
       p.GetPageSize(in, -1, &width, &height);
     }},
    // Page 2^32 of a one-page file would be page 0 if the value were wrapped.
    {"GetPageSize_PageBeyond32Bits",
     [](P p, T in, T) {
       double width = 0, height = 0;
       p.GetPageSize(in, kBeyond32Bits, &width, &height);
     }},
    {"GetPageRotation_NegativePage", [](P p, T in, T) { p.GetPageRotation(in, -1); }},
    {"GetPageRotation_PageBeyond32Bits", [](P p, T in, T) { p.GetPageRotation(in, kBeyond32Bits); }},
    {"GetDocumentInfo_NoBuffers",
     [](P p, T in, T) { p.GetDocumentInfo(in, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 16); }},
    {"GetDocumentInfo_EmptyInput",
     [](P p, T, T) {
       // The title buffer and its length of 16 match, so the empty path is what counts. The row
       // before has a good path but no buffer at all.
       wchar_t title[16];
       p.GetDocumentInfo("", nullptr, title, nullptr, nullptr, nullptr, nullptr, nullptr, 16);
     }},
    {"GetDigitalSignatureInformation_NullInput",
     [](P p, T, T) { p.GetDigitalSignatureInformation(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0); }},
    {"SetDocumentInfo_EmptyInput",
     [](P p, T, T out) { p.SetDocumentInfo("", out, L"Title", nullptr, nullptr, nullptr, nullptr, nullptr); }},
    {"SetDocumentInfoXMP_NullOutput",
     [](P p, T in, T) { p.SetDocumentInfoXMP(in, nullptr, L"Title", nullptr, nullptr, nullptr, nullptr, nullptr); }},
    {"PDF2Text_EmptyOutput", [](P p, T in, T) { p.PDF2Text(in, "", nullptr, 0, 0, nullptr, -3); }},
    {"PDF2Text_EncodingBeyond32Bits",
     [](P p, T in, T out) { p.PDF2Text(in, out, nullptr, 0, 0, nullptr, kBeyond32Bits); }},
    {"PDF2Text_NullResult", [](P p, T in, T) { p.PDF2Text(in, nullptr, 0, 0, 0, 100, 100, nullptr); }},
    {"ExtractAllBookmarks_NullResult", [](P p, T in, T) { p.ExtractAllBookmarks(in, nullptr, nullptr); }},
    {"ExtractAllHyperlinks_EmptyInput",
     [](P p, T, T) {
       // No SysFreeString follows, because a refused call is expected to end before it has a
       // string to hand over.
       wchar_t* xml = nullptr;
       p.ExtractAllHyperlinks("", nullptr, &xml);
     }},
    {"PrintToPhysicalPrinter_NullPrinter", [](P p, T in, T) { p.PrintToPhysicalPrinter(in, nullptr, 0, 0, 1, 0); }},
    {"AddHyperlink_EmptyUri",
     [](P p, T in, T out) { p.AddHyperlink(in, out, 0, 0, 0, 0, 10, 10, L"", prcAnnotBorderStyle::kSolid1, 0); }},
    {"AddHyperlink_NegativeFirst",
     [](P p, T in, T out) {
       // The address, the rectangle and the last page are good; only the first page is negative.
       p.AddHyperlink(in, out, -1, 0, 0, 0, 10, 10, L"https://example.org", prcAnnotBorderStyle::kSolid1, 0);
     }},
    {"AddHyperlink_ColorBeyond32Bits",
     [](P p, T in, T out) {
       // The link is complete apart from the colour, which would turn into 0 if it were narrowed
       // without a check.
       p.AddHyperlink(in, out, 0, 0, 0, 0, 10, 10, L"https://example.org", prcAnnotBorderStyle::kSolid1,
                      kColorBeyond32Bits);
     }},
    {"AddSquareCircle_NullTitle",
     [](P p, T in, T out) { p.AddSquareCircle(in, out, 0, 0, 0, 0, 10, 10, 1, L"", nullptr, L"", 1, 0, 0, 50); }},
    {"AddSquareCircle_OpacityBeyond32Bits",
     [](P p, T in, T out) {
       // The row above passes 50 in this place. Narrowed to 32 bits, this value would ask for an
       // opacity of 0 instead.
       p.AddSquareCircle(in, out, 0, 0, 0, 0, 10, 10, 1, L"", L"", L"", 1, 0, 0, kBeyond32Bits);
     }},
    {"AddNote_EmptyContents",
     [](P p, T in, T out) { p.AddNote(in, out, 0, 0, 10, 10, L"", L"", L"", prcNoteIcon::kNote, 0, 1); }},
    {"AddNote_NullSubject",
     [](P p, T in, T out) { p.AddNote(in, out, 0, 0, 10, 10, L"Note", L"", nullptr, prcNoteIcon::kNote, 0, 1); }},
    {"AddAttachment_EmptyFile",
     [](P p, T in, T out) {
       // The first of the four texts is the file to attach, and it is the one under test.
       p.AddAttachment(in, out, 0, 0, 10, 10, L"", L"", L"", L"", prcAttachIcon::kPaperclip, 0);
     }},
    {"AddAttachment_NullContents",
     [](P p, T in, T out) {
       // Null and empty are different cases: the two texts before the null are empty and not what
       // this row tests. The attachment is named here but not created, since the refusal should
       // come before the file is opened.
       p.AddAttachment(in, out, 0, 0, 10, 10, L"a.txt", L"", L"", nullptr, prcAttachIcon::kPaperclip, 0);
     }},
    {"AddRubberStamp_NullContents",
     [](P p, T in, T out) {
       // The contents are the first text after the numbers; the two after it are merely empty.
       p.AddRubberStamp(in, out, 0, 0, 0, 0, 10, 10, nullptr, L"", L"", prcStampIcon::kApproved, 0);
     }},
    {"AddFreeText_EmptyText",
     [](P p, T in, T out) {
       p.AddFreeText(in, out, 0, 0, 10, 10, L"", L"", L"", 12, prcDefaultFont::kHelvetica, 0);
     }},
    {"AddPDFText_EmptyText",
     [](P p, T in, T out) { p.AddPDFText(in, out, 0, 0, 10, 10, L"", 12, prcDefaultFont::kCourier, 0); }},
    {"AddStamp_EmptyStampFile",
     [](P p, T in, T out) {
       // The stamp is a third file next to input and output, and its path must not be empty
       // either.
       p.AddStamp(in, out, "", 0, prnStampHPosition::kCenter, prnStampVPosition::kMiddle,
                  prnStampZOrder::kOverContent, 0, 0, 0, 100);
     }},
    {"AddWatermark_EmptyFontFace",
     [](P p, T in, T out) {
       // The font face is empty while the text is given; the next row has a font face and a null
       // text.
       p.AddWatermark(in, out, prnWmarkHPosition::kCenter, prnWmarkVPosition::kMiddle, prnWmarkZOrder::kOverContent,
                      prnWmarkAlignment::kCenter, 0, 0, 0, L"", 24, 0, 45, 0, 50, 0, L"Draft");
     }},
    {"AddWatermark_NullText",
     [](P p, T in, T out) {
       p.AddWatermark(in, out, prnWmarkHPosition::kCenter, prnWmarkVPosition::kMiddle, prnWmarkZOrder::kOverContent,
                      prnWmarkAlignment::kCenter, 0, 0, 0, L"DejaVu Sans", 24, 0, 45, 0, 50, 0, nullptr);
     }},
    {"AddWatermark_AngleBeyond32Bits",
     [](P p, T in, T out) {
       // The rows above pass 45 in this place. Wrapped to 0, the angle would give a level
       // watermark instead of an error.
       p.AddWatermark(in, out, prnWmarkHPosition::kCenter, prnWmarkVPosition::kMiddle, prnWmarkZOrder::kOverContent,
                      prnWmarkAlignment::kCenter, 0, 0, 0, L"DejaVu Sans", 24, 0, kBeyond32Bits, 0, 50, 0, L"Draft");
     }},
    {"AddAcroFormTextField_EmptyName",
     [](P p, T in, T out) { p.AddAcroFormTextField(in, out, 10, 100, 200, 80, ""); }},
    {"AddDocumentJavaScript_EmptyScript",
     [](P p, T in, T out) { p.AddDocumentJavaScript(in, out, L"", prcJSDocActionType::kWillPrint); }},
    {"AddDateTimeTextForPrint_NullScript",
     [](P p, T in, T out) { p.AddDateTimeTextForPrint(in, out, nullptr, 10, 100, 200, 80, "printed"); }},
    {"AddDateTimeTextForPrint_EmptyName",
     [](P p, T in, T out) { p.AddDateTimeTextForPrint(in, out, L"", 10, 100, 200, 80, ""); }},
    {"AppendBookmark_EmptyTitle",
     [](P p, T in, T out) { p.AppendBookmark(in, out, L"", 0, 0, prcZoomType::kFitPage, 1); }},
    {"DeleteAllBookmarks_NullOutput", [](P p, T in, T) { p.DeleteAllBookmarks(in, nullptr, nullptr); }},
    {"AddDigitalSignature_EmptyIdentityPassword",
     [](P p, T in, T out) {
       // This row does not create id.p12, so the empty password has to be noticed before the
       // identity file is looked for. Otherwise the call could end with a different code.
       p.AddDigitalSignature(in, out, L"id.p12", L"", L"", L"", L"", 0, 100, 10, 10, "");
     }},
    {"AddDigitalSignature_NullLocation",
     [](P p, T in, T out) {
       // The password is filled in here, which leaves the null between two empty texts as the
       // fault.
       p.AddDigitalSignature(in, out, L"id.p12", L"secret", L"", nullptr, L"", 0, 100, 10, 10, "");
     }},
    {"AddDigitalSignature_NullBitmap",
     [](P p, T in, T out) {
       // The two rows above pass an empty string as the bitmap, so this one separates null from
       // empty for the last argument.
       p.AddDigitalSignature(in, out, L"id.p12", L"secret", L"", L"", L"", 0, 100, 10, 10, nullptr);
     }},
};

// gtest builds a new fixture object for each row, so no member state passes from one refused call
// to the next.
class ArgumentChecks : public FacadeTest, public ::testing::WithParamInterface<Call> {};

TEST_P(ArgumentChecks, RaiseInvalidParameterAndTouchNoFile) {
  // Run gives the outcome of the call as a code, so a call that goes through, or fails for another
  // reason, shows up as a different value.
  EXPECT_EQ(Run(GetParam()), prcResult::kInvalidParameter);
}

// ValuesIn copies the table, and NameOfCall supplies the name of each case in place of gtest's
// running index.
INSTANTIATE_TEST_SUITE_P(Facade, ArgumentChecks, ::testing::ValuesIn(kRefused), NameOfCall);

}  // namespace
}  // namespace zel::pivra::testing
