// The stream filters, with the filter and its parameters taken from the front of the input.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "objects/filters/Filters.h"

using namespace zel::pivra;
using objects::filters::FilterKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Choices choices(fuzz::Bytes(data, size));
  constexpr FilterKind kKinds[] = {FilterKind::kFlate, FilterKind::kASCII85,  FilterKind::kLZW,
                                   FilterKind::kDCT,   FilterKind::kCCITTFax, FilterKind::kRunLength};
  const FilterKind kind = kKinds[choices.Byte() % 6];
  objects::filters::FilterParams params;
  // Small values reach every predictor and row shape; a few large ones test the checks on sizes.
  constexpr long kPredictors[] = {1, 2, 10, 11, 12, 13, 14, 15, 0, 3, -1, 1000};
  params.predictor = kPredictors[choices.Byte() % 12];
  params.colors = static_cast<long>(choices.Byte() % 40) - 4;
  params.bitsPerComponent = static_cast<long>(choices.Byte() % 20) - 2;
  params.columns = static_cast<long>(choices.Byte()) * (choices.Flag() ? 1000 : 1) - 8;
  params.earlyChange = choices.Byte() % 3;
  params.k = static_cast<long>(choices.Byte() % 9) - 4;
  params.endOfLine = choices.Flag();
  params.encodedByteAlign = choices.Flag();
  params.faxColumns = static_cast<long>(choices.Byte()) * (choices.Flag() ? 300 : 1) - 4;
  params.rows = static_cast<long>(choices.Byte()) - 4;
  params.endOfBlock = choices.Flag();
  params.blackIs1 = choices.Flag();
  try {
    (void)objects::filters::Decode(kind, choices.Rest(), params, std::size_t{1} << 22);
  } catch (...) {
  }
  return 0;
}
