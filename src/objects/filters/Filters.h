// The stream filters that the reader decodes (ISO 32000-1, 7.4). Each works on a whole buffer and gives
// a new one; none reads past its input, and none produces more than the limit it is given.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "objects/ZosException.h"

namespace zel::pivra::objects::filters {

enum class FilterKind { kFlate, kASCII85, kLZW, kDCT, kCCITTFax, kRunLength };

// The filter that a stream dictionary's name selects: a name that begins with a supported filter's full name.
// The abbreviations of ISO 32000-1, Table 94 belong to inline images, so Fl here names no filter.
std::optional<FilterKind> FindFilter(std::string_view name);

// The filter that an inline image's name selects (ISO 32000-1, 8.9.7): a name that begins with a supported
// filter's abbreviation (Table 94: A85, Fl, LZW, RL, CCF, DCT) or with its full name.
std::optional<FilterKind> FindInlineFilter(std::string_view name);

// Parameters from a DecodeParms dictionary (ISO 32000-1, tables 8, 11). Unset entries keep these defaults.
struct FilterParams {
  // Flate and LZW (Table 8).
  long predictor = 1;
  long colors = 1;
  long bitsPerComponent = 8;
  long columns = 1;
  long earlyChange = 1;
  // CCITTFax (Table 11).
  long k = 0;
  bool endOfLine = false;
  bool encodedByteAlign = false;
  long faxColumns = 1728;
  long rows = 0;
  bool endOfBlock = true;
  bool blackIs1 = false;
};

// Damaged LZW, CCITT or JPEG data, or decoding parameters that no data can fit (Columns 0, a fax line
// wider than 32767 pixels, BitsPerComponent 3).
class BadStream : public ZosException {
 public:
  const char* Message() const noexcept override { return "Bad stream data"; }
};

// Applies one filter, and for Flate and LZW the predictor of `params`. Throws BadStream for damaged data
// where the filter can tell, ZosStream's UnknownPredictor for unsupported predictors, and ZosLimitExceeded
// when the output would pass `limit`. Damaged Flate, ASCII85 and RunLength data give what they give.
std::string Decode(FilterKind kind, std::string_view input, const FilterParams& params, std::size_t limit);

// The single filters, for callers that know which one they need (inline images, tests).
std::string FlateDecode(std::string_view input, std::size_t limit);
std::string ASCII85Decode(std::string_view input, std::size_t limit);
std::string LZWDecode(std::string_view input, long earlyChange, std::size_t limit);
std::string RunLengthDecode(std::string_view input, std::size_t limit);
std::string CCITTFaxDecode(std::string_view input, const FilterParams& params, std::size_t limit);
// Decoded samples, top row first, components interleaved as libjpeg delivers them. Data that libjpeg cannot
// decode at all throws BadStream.
std::string DCTDecode(std::string_view input, std::size_t limit);
// Undoes a TIFF (2) or PNG (10-15) predictor (ISO 32000-1, 7.4.4.4); a predictor of 1 or less leaves the
// data as it is. A partial row at the end is reconstructed as far as it goes.
std::string Unpredict(std::string data, const FilterParams& params);

}  // namespace zel::pivra::objects::filters
