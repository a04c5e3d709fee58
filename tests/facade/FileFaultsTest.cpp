// Faults of an input file reach the caller as the file's fault (-4), with the reason where one is known,
// never as an unexpected failure.
#include <string>
#include <vector>

#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

using namespace processor;

class FileFaults : public FacadeTest {
 protected:
  // The text of the failure that the call raises, after its code.
  std::string Failure(const std::function<void()>& call) {
    try {
      call();
    } catch (const CPDFProcException& failure) {
      return std::to_string(static_cast<int>(failure.GetErrorCode())) + " " + failure.GetMessageA();
    }
    return "0";
  }
};

// Producers write the abbreviations of ISO 32000-1, Table 94 in stream dictionaries too, the streams that the
// file's objects and table are read from among them.
TEST_F(FileFaults, AbbreviatedFiltersReadWhereverTheyStand) {
  for (const std::string_view filter : {"FlateDecode", "Fl"}) {
    WriteFile(input_, SimpleDocument(2).BuildPacked(filter));
    EXPECT_EQ(processor_.GetPageCount(input_.c_str(), nullptr), 2) << filter;
    processor_.Optimize(input_.c_str(), output_.c_str(), nullptr);
    EXPECT_EQ(processor_.GetPageCount(output_.c_str(), nullptr), 2) << filter;
  }
}

// A cross-reference or object stream that cannot be decoded leaves the objects that it holds unknown: the file
// cannot be read, and the caller learns why.
TEST_F(FileFaults, StructureThatCannotBeDecodedMakesTheFileUnreadable) {
  const std::string packed = SimpleDocument(2).BuildPacked("FlateDecode");
  std::string members = packed;  // only the object stream (written first) names a filter without a decoder
  members.replace(members.find("/FlateDecode"), 12, "/AHx        ");
  const struct {
    const char* name;
    std::string text;
  } kCases[] = {
      {"both", SimpleDocument(2).BuildPacked("AHx")},
      {"object stream", members},
  };
  for (const auto& c : kCases) {
    WriteFile(input_, c.text);
    EXPECT_EQ(Failure([&] { processor_.GetPageCount(input_.c_str(), nullptr); }), "-4 Unknown filter AHx") << c.name;
    EXPECT_EQ(Failure([&] { processor_.Optimize(input_.c_str(), output_.c_str(), nullptr); }), "-4 Unknown filter AHx")
        << c.name;
  }
}

// Operations of every road: the page tree's, the text road's, a rewrite's.
std::vector<Call> EveryRoad(const std::string& text) {
  return {
      {"GetPageCount", [](const CPDFProcessor& p, const char* in, const char*) { p.GetPageCount(in, nullptr); }},
      {"PDF2Text", [text](const CPDFProcessor& p, const char* in,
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

// A catalog that is no dictionary leaves a document without pages for every operation alike, those of the text
// road among them; an object that breaks the syntax of ISO 32000-1, 7.3, where the page tree needs it, is the
// file's fault as well.
TEST_F(FileFaults, ACatalogOfTheWrongKindOrABrokenObjectMakesTheFileUnreadable) {
  const struct {
    int number;
    const char* object;
  } kCases[] = {
      {1, "[2 0 R]"},
      {2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Extra [1 2 foo] >>"},
  };
  for (const auto& c : kCases) {
    PdfBuilder pdf = SimpleDocument(1);
    pdf.Set(c.number, c.object);
    pdf.WriteTo(input_);
    for (const Call& call : EveryRoad(folder_.Path("text.txt"))) {
      EXPECT_EQ(Run(call), prcResult::kInvalidFileFormat) << c.object << ": " << call.name;
    }
  }
}

}  // namespace
}  // namespace zel::pivra::testing
