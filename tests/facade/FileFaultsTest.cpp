// Faults of an input file reach the caller by the code of their kind: a file that cannot be read is -4, a
// structure of the wrong kind or a value that breaks the syntax the general fault, -1. Only text extraction and
// link export tell the object layer's message with it.
#include <string>
#include <vector>

#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

using namespace processor;

constexpr const char* kUnreadable = "-4 Invalid PDF file format";
constexpr const char* kGeneral = "-1 Unknown error";

class FileFaults : public FacadeTest {
 protected:
  // The code of the failure that the call raises and its text; "0" when it succeeds.
  static std::string Failure(const std::function<void()>& call) {
    try {
      call();
    } catch (const CPDFProcException& failure) {
      return std::to_string(static_cast<int>(failure.GetErrorCode())) + " " + failure.GetMessageA();
    }
    return "0";
  }

  std::string Failure(const Call& call) {
    return Failure([&] { call.run(processor_, input_.c_str(), output_.c_str()); });
  }

  // Operations of every road: the page tree's, the text road's, the bookmark report's, a rewrite's.
  std::vector<Call> EveryRoad() const {
    return {
        {"GetPageCount", [](const CPDFProcessor& p, const char* in, const char*) { p.GetPageCount(in, nullptr); }},
        {"PDF2Text", [text = text_](const CPDFProcessor& p, const char* in,
                                    const char*) { p.PDF2Text(in, text.c_str(), nullptr, 0, 0, nullptr, 0); }},
        {"ExtractAllBookmarks",
         [](const CPDFProcessor& p, const char* in, const char*) {
           wchar_t* xml = nullptr;
           p.ExtractAllBookmarks(in, nullptr, &xml);
           SysFreeString(xml);
         }},
        {"ExtractAllHyperlinks",
         [](const CPDFProcessor& p, const char* in, const char*) {
           wchar_t* xml = nullptr;
           p.ExtractAllHyperlinks(in, nullptr, &xml);
           SysFreeString(xml);
         }},
        {"Optimize", [](const CPDFProcessor& p, const char* in, const char* out) { p.Optimize(in, out, nullptr); }},
    };
  }

  std::string text_ = folder_.Path("text.txt");
};

// The streams that a file's table and objects are read from name their filters as every stream dictionary does,
// in full: an abbreviation names none there. A stream that cannot be decoded leaves the objects it lists
// unknown, and the file cannot be read, whatever the operation.
TEST_F(FileFaults, StructureThatCannotBeDecodedMakesTheFileUnreadable) {
  std::string members = SimpleDocument(2).BuildPacked("FlateDecode");
  members.replace(members.find("/FlateDecode"), 12, "/Fl         ");  // the object stream, which is written first
  const struct {
    const char* name;
    std::string text;
    const char* failure;
  } kCases[] = {
      {"full names", SimpleDocument(2).BuildPacked("FlateDecode"), "0"},
      {"abbreviations", SimpleDocument(2).BuildPacked("Fl"), kUnreadable},
      {"object stream abbreviated", members, kUnreadable},
      {"no decoder", SimpleDocument(2).BuildPacked("AHx"), kUnreadable},
  };
  for (const auto& c : kCases) {
    WriteFile(input_, c.text);
    for (const Call& call : EveryRoad()) EXPECT_EQ(Failure(call), c.failure) << c.name << ": " << call.name;
  }
}

// A catalog or page tree of the wrong kind is a structure that the operations of the page tree judge by their
// own rules, and that the document index of the text road and of the bookmark report refuses as a general fault.
// A value that breaks the syntax is the general fault everywhere; an object that cannot be found where its
// entry says is a file that cannot be read.
TEST_F(FileFaults, EachRoadReportsAStructureOfTheWrongKindByItsRules) {
  const auto document = [](int number, const char* object) {
    PdfBuilder pdf = SimpleDocument(1);
    pdf.Set(number, object);
    return pdf.Build();
  };
  const auto kids = [](const char* kid) {
    PdfBuilder pdf = SimpleDocument(1);
    pdf.Set(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
    pdf.Add(kid);
    return pdf.Build();
  };
  std::string misplaced = SimpleDocument(1).Build();
  misplaced.replace(misplaced.find("3 0 obj"), 7, "9 0 obj");
  const struct {
    const char* name;
    std::string text;
    // GetPageCount, PDF2Text, ExtractAllBookmarks, ExtractAllHyperlinks, Optimize
    std::vector<std::string> failures;
  } kCases[] = {
      {"catalog of the wrong kind", document(1, "[2 0 R]"), {kUnreadable, kGeneral, kGeneral, kGeneral, kUnreadable}},
      {"kid that is no dictionary", kids("[3 0 R]"), {"0", kGeneral, kGeneral, kGeneral, "0"}},
      {"kid whose Type is no name", kids("<< /Type (Page) /Parent 2 0 R >>"), {"0", kGeneral, kGeneral, kGeneral, "0"}},
      {"node whose Kids is no array",
       kids("<< /Type /Pages /Kids 3 0 R /Parent 2 0 R >>"),
       {"0", kGeneral, kGeneral, kGeneral, "0"}},
      {"value that breaks the syntax",
       document(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Extra [1 2 foo] >>"),
       {kGeneral, "-1 Invalid COS object", kGeneral, "-1 Invalid COS object", kGeneral}},
      {"object not where its entry says", misplaced, {kUnreadable, kUnreadable, kUnreadable, kUnreadable, kUnreadable}},
  };
  for (const auto& c : kCases) {
    WriteFile(input_, c.text);
    const std::vector<Call> roads = EveryRoad();
    for (std::size_t i = 0; i < roads.size(); ++i) {
      EXPECT_EQ(Failure(roads[i]), c.failures[i]) << c.name << ": " << roads[i].name;
    }
  }
}

}  // namespace
}  // namespace zel::pivra::testing
