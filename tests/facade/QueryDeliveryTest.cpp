// How the queries hand their results over: through the pointers that are given, only once the
// body has returned, and as the public types.
#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

using namespace processor;

class QueryDelivery : public FacadeTest {};

TEST_F(QueryDelivery, VersionGoesOnlyThroughTheGivenPointers) {
  SimpleDocument(1).WriteTo(input_);  // "%PDF-1.5"
  long minor = 0;
  processor_.GetVersionNumber(input_.c_str(), nullptr, &minor);
  EXPECT_EQ(minor, 5);
  long major = 0;
  processor_.GetVersionNumber(input_.c_str(), &major, nullptr);
  EXPECT_EQ(major, 1);
}

TEST_F(QueryDelivery, NothingIsWrittenWhenTheBodyFails) {
  long major = 99;
  long minor = 99;
  // An empty path is a file that cannot be opened, not an invalid parameter.
  EXPECT_EQ(CodeOf([&] { processor_.GetVersionNumber("", &major, &minor); }), prcResult::kInputOpenFailed);
  EXPECT_EQ(major, 99);
  EXPECT_EQ(minor, 99);

  double width = -1;
  double height = -1;
  EXPECT_EQ(CodeOf([&] { processor_.GetPageSize(input_.c_str(), 1, &width, &height); }), prcResult::kInvalidParameter);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
}

TEST_F(QueryDelivery, AnswersAsThePublicTypes) {
  SimpleDocument(2, "/MediaBox [0 0 612 792] /Rotate 270").WriteTo(input_);
  EXPECT_EQ(processor_.GetPageCount(input_.c_str(), nullptr), 2);
  EXPECT_EQ(processor_.GetPageRotation(input_.c_str(), 1), prcPageRotation::kRotate270);
  double width = 0;
  double height = 0;
  processor_.GetPageSize(input_.c_str(), 1, &width, &height);
  EXPECT_EQ(width, 792);
  EXPECT_EQ(height, 612);
  EXPECT_EQ(processor_.IsEncrypted(input_.c_str()), 0);
  EXPECT_EQ(processor_.HasUserPassword(input_.c_str()), 0);
  EXPECT_EQ(processor_.HasPassword(input_.c_str()), 0);
}

}  // namespace
}  // namespace zel::pivra::testing
