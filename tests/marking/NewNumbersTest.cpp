// The numbers that a marking operation gives its new objects: never one that the input names without defining it,
// whose references mean null and must keep meaning it.
#include <functional>

#include "marking/BmpFile.h"
#include "marking/MarkingFixture.h"
#include "support/UndefinedNames.h"

namespace zel::pivra::testing {
namespace {

using processor::CPDFProcessor;

// Runs in two passes. The first checks every fixture with no operation applied, the second applies
// each operation to each holder that it could disturb and asks the same question of the output.
// Because one function judges both input and output, a fault in the second pass comes from the
// operation and not from the fixture.
TEST(NewObjects, TakeNoNumberThatTheInputNamesWithoutDefiningIt) {
  // A machine without qpdf skips the test instead of failing it.
  if (!HaveTool("qpdf")) GTEST_SKIP() << "qpdf judges the output";
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  // A picture of one row and one pixel. The AddStamp case is the only one that reads it.
  const std::string picture = folder.Write("picture.bmp", BmpFile{.rows = {Row24({{255, 0, 0}})}}.Bytes());
  // AddAttachment takes a wide path. The lambda widens it byte by byte, one character for each
  // byte, which is right for an ASCII path. The result must outlive the cases, since they capture
  // it by reference.
  const std::wstring attached = [&] {
    const std::string path = folder.Write("attached.txt", "attached");
    return std::wstring(path.begin(), path.end());
  }();
  const CPDFProcessor processor;
  // What the trailer names, and what the objects that an operation reads or revises name, keeps meaning null: the
  // page's resources and annotations for an operation that marks the page, the form and the document's actions
  // for one that revises them. Each holder names the numbers that the operation's first new objects would take.
  using enum UndefinedHolder;
  const std::vector<UndefinedHolder> page = {kPageFonts, kPagePictures, kAnnotations};
  // Adding a form field revises the form as well as the page, so these cases face the form's
  // holders in addition to those of the page.
  const std::vector<UndefinedHolder> formAndPage = {kFormFields, kFormFonts, kPageFonts, kPagePictures, kAnnotations};
  // One operation: its name for the failure trace, the call on an input and an output path, and
  // the holders it is tried with. The calls capture the processor and both paths by reference, so
  // no case may outlive this test's locals.
  struct Case {
    const char* name;
    std::function<void(const char*, const char*)> call;
    std::vector<UndefinedHolder> holders;
  };
  const Case cases[] = {
      {"AddHyperlink",
       [&](auto in, auto out) {
         processor.AddHyperlink(in, out, 0, 0, 10, 10, 60, 30, L"https://example.org",
                                processor::prcAnnotBorderStyle::kSolid1, 0xFF);
       },
       page},
      {"AddSquareCircle",
       [&](auto in, auto out) {
         processor.AddSquareCircle(in, out, 0, 0, 10, 10, 60, 30, 1, L"c", L"t", L"s", 1, 0xFF, 0xFF00, 50);
       },
       page},
      {"AddNote",
       [&](auto in, auto out) {
         processor.AddNote(in, out, 0, 0, 10, 10, L"c", L"t", L"s", processor::prcNoteIcon::kComment, 0xFF, 1);
       },
       page},
      {"AddAttachment",
       [&](auto in, auto out) {
         processor.AddAttachment(in, out, 0, 0, 10, 10, attached.c_str(), L"t", L"s", L"c",
                                 processor::prcAttachIcon::kTag, 0xFF);
       },
       page},
      {"AddRubberStamp",
       [&](auto in, auto out) {
         processor.AddRubberStamp(in, out, 0, 0, 10, 10, 60, 30, L"c", L"t", L"s", processor::prcStampIcon::kApproved,
                                  0xFF);
       },
       page},
      {"AddFreeText",
       [&](auto in, auto out) {
         processor.AddFreeText(in, out, 0, 0, 10, 10, L"Free %p", L"t", L"s", 12, processor::prcDefaultFont::kHelvetica,
                               0xFF);
       },
       page},
      {"AddPDFText",
       [&](auto in, auto out) {
         processor.AddPDFText(in, out, 0, 0, 10, 10, L"Text", 12, processor::prcDefaultFont::kHelvetica, 0xFF);
       },
       page},
      {"AddStamp",
       [&](auto in, auto out) {
         processor.AddStamp(in, out, picture.c_str(), 0, processor::prnStampHPosition::kLeft,
                            processor::prnStampVPosition::kTop, processor::prnStampZOrder::kOverContent, 0, 0, 0, 100);
       },
       page},
      {"AddWatermark",
       [&](auto in, auto out) {
         processor.AddWatermark(in, out, processor::prnWmarkHPosition::kCenter, processor::prnWmarkVPosition::kMiddle,
                                processor::prnWmarkZOrder::kOverContent, processor::prnWmarkAlignment::kCenter, 0, 0, 0,
                                L"DejaVu Sans", 36, 3, 45, 0xFF, 50, 0, L"Draft");
       },
       page},
      {"AddAcroFormTextField",
       [&](auto in, auto out) { processor.AddAcroFormTextField(in, out, 10, 90, 110, 70, "F"); }, formAndPage},
      {"AddDocumentJavaScript",
       [&](auto in, auto out) {
         // Only the document's actions are revised here, so neither the page's holders nor the
         // form's are tried.
         processor.AddDocumentJavaScript(in, out, L"app.alert(1);", processor::prcJSDocActionType::kWillPrint);
       },
       {kDocumentActions}},
      {"AddDateTimeTextForPrint",
       [&](auto in, auto out) { processor.AddDateTimeTextForPrint(in, out, L"", 10, 90, 110, 70, "When"); },
       {std::begin(kEveryUndefinedHolder), std::end(kEveryUndefinedHolder)}},
      {"AppendBookmark",
       [&](auto in, auto out) { processor.AppendBookmark(in, out, L"B", 0, 0, processor::prcZoomType::kFitPage, 1); },
       {kNothing}},
      {"DeleteAllBookmarks", [&](auto in, auto out) { processor.DeleteAllBookmarks(in, out, ""); }, {kNothing}},
  };
  // A fixture that is itself wrong stops the test here, before any operation can be blamed for it.
  for (const UndefinedHolder holder : kEveryUndefinedHolder) {
    WriteDocumentNamingUndefinedObjects(input, holder);
    ASSERT_EQ(UndefinedNamesFaults(input, UndefinedNames(holder)), "") << static_cast<int>(holder);
  }
  // An operation added to the table needs the holders of everything it reads or revises. A holder
  // left out is not tried, and nothing reports the gap.
  for (const Case& c : cases) {
    for (const UndefinedHolder holder : c.holders) {
      // The holder appears in the trace as its enumerator's value, after the operation's name and
      // a space.
      SCOPED_TRACE(c.name + std::string(" ") + std::to_string(static_cast<int>(holder)));
      // All rounds share one input path, so the file is written again for each pair. Without this,
      // every operation would see the last holder that the first pass wrote.
      WriteDocumentNamingUndefinedObjects(input, holder);
      const std::string output = folder / "out.pdf";
      // Success is asserted and not just expected, because the output path is shared too: after a
      // failed call the check below could read the file of an earlier round.
      ASSERT_EQ(CodeOf([&] { c.call(input.c_str(), output.c_str()); }), processor::prcResult::kSuccess);
      // The faults come back as text, and empty text means none. As this is only an expectation,
      // the remaining pairs still run after a failure.
      EXPECT_EQ(UndefinedNamesFaults(output, UndefinedNames(holder)), "");
    }
  }
}

}  // namespace
}  // namespace zel::pivra::testing
