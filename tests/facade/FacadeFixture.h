// What the facade tests share: a processor, a scratch folder holding a valid one-page input, and
// the code that a call raises.
#pragma once

#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <functional>
#include <ostream>
#include <string>

#include "support/PdfBuilder.h"
#include "support/ResultCode.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {

inline void PrintTo(prcResult code, std::ostream* out) { *out << static_cast<int>(code); }

}  // namespace zel::pivra::processor

namespace zel::pivra::testing {

using processor::CPDFProcessor;
using processor::prcResult;

// A call of one operation with the paths of the fixture.
struct Call {
  const char* name;
  std::function<void(const CPDFProcessor&, const char* input, const char* output)> run;
};

inline std::ostream& operator<<(std::ostream& out, const Call& call) { return out << call.name; }
inline std::string NameOfCall(const ::testing::TestParamInfo<Call>& call) { return call.param.name; }

class FacadeTest : public ::testing::Test {
 protected:
  FacadeTest() { SimpleDocument(1).WriteTo(input_); }

  // Runs the call on the fixture's input and output, and checks that no file other than the
  // input came to be.
  prcResult Run(const Call& call) {
    const prcResult code = CodeOf([&] { call.run(processor_, input_.c_str(), output_.c_str()); });
    EXPECT_EQ(folder_.Count(), 1) << call.name << " left a file behind";
    return code;
  }

  ScratchFolder folder_;
  std::string input_ = folder_.Path("in.pdf");
  std::string output_ = folder_.Path("out.pdf");
  CPDFProcessor processor_;
};

}  // namespace zel::pivra::testing
