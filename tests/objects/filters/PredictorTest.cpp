/*
 * Checks that Unpredict rebuilds the original bytes from PNG and TIFF predicted rows, and that it
 * refuses settings it cannot use. Tables of hand-worked bytes drive the tests, with Params filling
 * in one colour of 8 bits unless a case says otherwise. Unknown predictors or row tags must raise
 * UnknownPredictor with an exact message, and impossible dimensions BadStream.
 */
#include <gtest/gtest.h>

#include "objects/ZosObj.h"
#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

FilterParams Params(long predictor, long columns, long colors = 1, long bitsPerComponent = 8) {
  FilterParams params;
  params.predictor = predictor;
  params.columns = columns;
  params.colors = colors;
  params.bitsPerComponent = bitsPerComponent;
  return params;
}

// For PNG predictors, predicted holds one tag byte before each row, which expected lacks; TIFF
// rows have no tag.
struct Case {
  const char* what;
  FilterParams params;
  std::string predicted;
  std::string expected;
};

TEST(Unpredict, ReconstructsRows) {
  // The tag opening each row picks the PNG algorithm, not the parameter, which is why predictor 10
  // appears with tags 0 to 4. In the Average case the second row is 5 + floor((0 + 100) / 2) = 55,
  // then 6 + floor((55 + 50) / 2) = 58; the missing left neighbour counts as 0. Sums are kept
  // modulo 256, so 200 + 100 gives 44. With huge Colors the byte one pixel earlier lies before the
  // data, so the bytes come out unchanged.
  const Case cases[] = {
      {"predictor 1 changes nothing", Params(1, 1), Bytes({2, 1, 1}), Bytes({2, 1, 1})},
      {"PNG None", Params(10, 2), Bytes({0, 7, 9, 0, 1, 2}), Bytes({7, 9, 1, 2})},
      {"PNG Up adds the row above", Params(12, 3), Bytes({2, 1, 2, 3, 2, 1, 1, 1}), Bytes({1, 2, 3, 2, 3, 4})},
      {"PNG Sub with 3 colours adds the byte 3 earlier", Params(11, 2, 3), Bytes({1, 10, 20, 30, 1, 2, 3}),
       Bytes({10, 20, 30, 11, 22, 33})},
      {"PNG Sub with 16 bits adds the byte 2 earlier", Params(11, 2, 1, 16), Bytes({1, 1, 2, 3, 4}),
       Bytes({1, 2, 4, 6})},
      {"PNG Sub below 8 bits adds the byte before", Params(10, 16, 1, 1), Bytes({1, 5, 5}), Bytes({5, 10})},
      {"PNG Average takes the floor of left and above", Params(10, 2), Bytes({0, 100, 50, 3, 5, 6}),
       Bytes({100, 50, 55, 58})},
      // Paeth with left 10, above 20, upper left 15 predicts 15; with 10, 12, 11 it predicts 11.
      {"PNG Paeth, upper left nearest", Params(10, 2), Bytes({0, 15, 20, 4, 251, 0}), Bytes({15, 20, 10, 15})},
      {"PNG Paeth, the middle value", Params(10, 2), Bytes({0, 11, 12, 4, 255, 0}), Bytes({11, 12, 10, 11})},
      {"PNG Paeth, left wins a tie with upper left", Params(10, 2), Bytes({0, 2, 3, 4, 254, 7}), Bytes({2, 3, 0, 7})},
      {"PNG Paeth, above wins a tie with upper left", Params(10, 2), Bytes({0, 2, 0, 4, 1, 7}), Bytes({2, 0, 3, 7})},
      {"PNG arithmetic wraps", Params(10, 1), Bytes({0, 200, 2, 100}), Bytes({200, 44})},
      {"PNG partial last row is reconstructed as far as it goes", Params(10, 3), Bytes({0, 1, 2, 3, 2, 1, 1}),
       Bytes({1, 2, 3, 2, 3})},
      {"PNG lone tag at the end gives nothing", Params(10, 1), Bytes({0, 9, 0}), Bytes({9})},
      {"PNG empty", Params(15, 4), "", ""},
      {"TIFF adds the byte one pixel earlier", Params(2, 2, 3), Bytes({1, 2, 3, 1, 1, 1, 5, 5, 5, 250, 0, 1}),
       Bytes({1, 2, 3, 2, 3, 4, 5, 5, 5, 255, 5, 6})},
      {"TIFF partial last row", Params(2, 3), Bytes({1, 1, 7, 1, 1}), Bytes({1, 2, 9, 1, 2})},
      // Sizes that overflow any row arithmetic: the data is one partial row.
      {"huge Columns", Params(10, 2147483647), Bytes({1, 1, 1, 1}), Bytes({1, 2, 3})},
      {"huge Colors", Params(11, 2147483647, 2147483647, 16), Bytes({1, 1, 1, 1}), Bytes({1, 1, 1})},
      {"huge Colors, TIFF", Params(2, 3, 2147483647), Bytes({1, 1}), Bytes({1, 1})},
  };
  for (const Case& c : cases) EXPECT_EQ(Unpredict(c.predicted, c.params), c.expected) << c.what;
}

TEST(Unpredict, RefusesUnknownPredictorsAndTags) {
  struct Failure {
    FilterParams params;
    std::string data;
    std::string message;
  };
  // A bad tag is reported as 10 plus the tag, whatever predictor was set: tag 5 gives 15, and
  // 0xFF, read as -1, gives 9. TIFF prediction with 1 bit per component is refused under its own
  // number, 2.
  const Failure failures[] = {
      {Params(12, 3), Bytes({2, 1, 2, 3, 5, 1, 1, 1}), "Unknown Predictor 15"},
      {Params(12, 1), Bytes({0xFF, 1}), "Unknown Predictor 9"},  // the tag is read as signed
      {Params(3, 1), Bytes({1}), "Unknown Predictor 3"},
      {Params(16, 1), Bytes({1}), "Unknown Predictor 16"},
      {Params(2, 1, 1, 1), Bytes({1}), "Unknown Predictor 2"},
  };
  for (const Failure& f : failures) {
    // EXPECT_THROW would check only the type, so the exception is caught here to compare its
    // message too.
    try {
      Unpredict(f.data, f.params);
      ADD_FAILURE() << "no exception for " << f.message;
    } catch (const ZosStream::UnknownPredictor& e) {
      EXPECT_EQ(std::string(e.Message()), f.message);
    }
  }
}

TEST(Unpredict, RefusesParametersNoDataCanFit) {
  // Predictors 10 and 2 are valid in themselves, so the refusals come from zero columns, zero
  // colours, 3 bits per component and negative columns in turn.
  EXPECT_THROW(Unpredict(Bytes({0, 1}), Params(10, 0)), BadStream);
  EXPECT_THROW(Unpredict(Bytes({0, 1}), Params(10, 1, 0)), BadStream);
  EXPECT_THROW(Unpredict(Bytes({0, 1}), Params(10, 1, 1, 3)), BadStream);
  EXPECT_THROW(Unpredict(Bytes({0, 1}), Params(2, -5)), BadStream);
}

}  // namespace
}  // namespace zel::pivra::objects::filters
