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
    {"AddWatermark",
     [](P p, T in, T out) {
       p.AddWatermark(in, out, prnWmarkHPosition::kLeft, prnWmarkVPosition::kTop, prnWmarkZOrder::kUnderContent,
                      prnWmarkAlignment::kRight, 0, 0, 1, L"DejaVu Sans", 24, 3, -45, 0xFF, 50, 1, L"A\r\nB");
     }},
};

class NotYetAvailable : public FacadeTest, public ::testing::WithParamInterface<Call> {};

TEST_P(NotYetAvailable, RaisesInternalErrorAfterItsChecks) { EXPECT_EQ(Run(GetParam()), prcResult::kInternalError); }

INSTANTIATE_TEST_SUITE_P(Facade, NotYetAvailable, ::testing::ValuesIn(kPending), NameOfCall);

}  // namespace
}  // namespace zel::pivra::testing
