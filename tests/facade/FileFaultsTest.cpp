// Faults of an input file reach the caller as the file's fault (-4), with the reason where one is known,
// never as an unexpected failure.
#include <string>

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

}  // namespace
}  // namespace zel::pivra::testing
