#include <gtest/gtest.h>
#include <zlib.h>

#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

// A stream dictionary's name selects by the full name it begins with; an inline image's by the abbreviation
// or the full name it begins with (ISO 32000-1, Table 94).
TEST(FindFilter, SelectsByFullNameInStreamsAndByEitherFormInInlineImages) {
  struct Case {
    std::string_view name;
    std::optional<FilterKind> stream;
    std::optional<FilterKind> inlineImage;
  };
  const Case cases[] = {
      {"FlateDecode", FilterKind::kFlate, FilterKind::kFlate},
      {"ASCII85Decode", FilterKind::kASCII85, FilterKind::kASCII85},
      {"LZWDecode", FilterKind::kLZW, FilterKind::kLZW},
      {"DCTDecode", FilterKind::kDCT, FilterKind::kDCT},
      {"CCITTFaxDecode", FilterKind::kCCITTFax, FilterKind::kCCITTFax},
      {"RunLengthDecode", FilterKind::kRunLength, FilterKind::kRunLength},
      {"FlateDecodeX", FilterKind::kFlate, FilterKind::kFlate},  // a longer name that begins with a supported one
      {"Fl", std::nullopt, FilterKind::kFlate},
      {"A85", std::nullopt, FilterKind::kASCII85},
      {"LZW", std::nullopt, FilterKind::kLZW},
      {"DCT", std::nullopt, FilterKind::kDCT},
      {"CCF", std::nullopt, FilterKind::kCCITTFax},
      {"RL", std::nullopt, FilterKind::kRunLength},
      {"A85x", std::nullopt, FilterKind::kASCII85},  // begins with an abbreviation
      {"AHx", std::nullopt, std::nullopt},           // hexadecimal data has no decoder, by either name
      {"ASCIIHexDecode", std::nullopt, std::nullopt},
      {"flatedecode", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFilter(c.name), c.stream) << c.name;
    EXPECT_EQ(FindInlineFilter(c.name), c.inlineImage) << c.name;
  }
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
