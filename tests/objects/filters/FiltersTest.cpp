#include <gtest/gtest.h>
#include <zlib.h>

#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

TEST(FindFilter, SelectsByFullNamePrefixOrAbbreviation) {
  struct Case {
    std::string_view name;
    std::optional<FilterKind> kind;
  };
  const Case cases[] = {
      {"FlateDecode", FilterKind::kFlate},
      {"ASCII85Decode", FilterKind::kASCII85},
      {"LZWDecode", FilterKind::kLZW},
      {"DCTDecode", FilterKind::kDCT},
      {"CCITTFaxDecode", FilterKind::kCCITTFax},
      {"RunLengthDecode", FilterKind::kRunLength},
      {"FlateDecodeX", FilterKind::kFlate},  // a longer name that begins with a supported one
      {"Fl", FilterKind::kFlate},            // the abbreviations of ISO 32000-1, Table 94
      {"A85", FilterKind::kASCII85},
      {"LZW", FilterKind::kLZW},
      {"DCT", FilterKind::kDCT},
      {"CCF", FilterKind::kCCITTFax},
      {"RL", FilterKind::kRunLength},
      {"Flx", std::nullopt},  // an abbreviation is a whole name
      {"AHx", std::nullopt},  // hexadecimal data has no decoder, by either name
      {"ASCIIHexDecode", std::nullopt},
      {"flatedecode", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindFilter(c.name), c.kind) << c.name;
}

// Flate and LZW data carry the predictor of their parameters; the other filters ignore it.
TEST(Decode, AppliesThePredictorAfterFlateAndLzw) {
  FilterParams params;
  params.predictor = 12;
  params.columns = 2;
  const std::string predicted = Bytes({2, 1, 2, 2, 1, 1});  // rows "Up": 1 2, then 2 3
  const std::string expected = Bytes({1, 2, 2, 3});

  uLongf size = compressBound(predicted.size());
  std::string flate(size, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(flate.data()), &size, reinterpret_cast<const Bytef*>(predicted.data()),
                     predicted.size()),
            Z_OK);
  flate.resize(size);
  EXPECT_EQ(Decode(FilterKind::kFlate, flate, params, kNoLimit), expected);

  const std::string lzw = PackBits({{256, 9}, {2, 9}, {1, 9}, {2, 9}, {2, 9}, {1, 9}, {1, 9}, {257, 9}});
  EXPECT_EQ(Decode(FilterKind::kLZW, lzw, params, kNoLimit), expected);

  const std::string runs = Bytes({5, 2, 1, 2, 2, 1, 1, 128});
  EXPECT_EQ(Decode(FilterKind::kRunLength, runs, params, kNoLimit), predicted);
}

}  // namespace
}  // namespace zel::pivra::objects::filters
