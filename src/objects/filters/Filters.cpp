/*
 * Turns a filter's name into a FilterKind and runs the decoder for that kind. Both lookups search
 * one shared table and return nullopt for a name it does not know; the kind they find selects the
 * case in Decode. Each call undoes one filter, so a chain of filters takes one call per filter.
 */
#include "objects/filters/Filters.h"

#include <array>
#include <utility>

namespace zel::pivra::objects::filters {

namespace {

// Each filter by its full name and by its abbreviation for inline images (ISO 32000-1, Table 94).
struct NamedFilter {
  std::string_view name;
  std::string_view abbreviation;
  FilterKind kind;
};

constexpr std::array<NamedFilter, 6> kFilters = {{
    {"FlateDecode", "Fl", FilterKind::kFlate},
    {"ASCII85Decode", "A85", FilterKind::kASCII85},
    {"LZWDecode", "LZW", FilterKind::kLZW},
    {"DCTDecode", "DCT", FilterKind::kDCT},
    {"CCITTFaxDecode", "CCF", FilterKind::kCCITTFax},
    {"RunLengthDecode", "RL", FilterKind::kRunLength},
}};

}  // namespace

std::optional<FilterKind> FindFilter(std::string_view name) {
  for (const NamedFilter& filter : kFilters) {
    if (name.starts_with(filter.name)) return filter.kind;
  }
  return std::nullopt;
}

std::optional<FilterKind> FindInlineFilter(std::string_view name) {
  for (const NamedFilter& filter : kFilters) {
    if (name.starts_with(filter.abbreviation) || name.starts_with(filter.name)) return filter.kind;
  }
  return std::nullopt;
}

std::string Decode(FilterKind kind, std::string_view input, const FilterParams& params, std::size_t limit) {
  switch (kind) {
    case FilterKind::kFlate:
      // The predictor ran before compression, so it is undone last, on the decompressed bytes.
      return Unpredict(FlateDecode(input, limit), params);
    case FilterKind::kASCII85:
      return ASCII85Decode(input, limit);
    case FilterKind::kLZW:
      return Unpredict(LZWDecode(input, params.earlyChange, limit), params);
    case FilterKind::kDCT:
      return DCTDecode(input, limit);
    case FilterKind::kCCITTFax:
      // Rows that cannot fit are refused before decoding: 1728 columns take 216 bytes a line, so a
      // limit of 21600 admits 100 rows.
      return CCITTFaxDecode(input, params, limit);
    case FilterKind::kRunLength:
      return RunLengthDecode(input, limit);
  }
  return std::string(input);
}

}  // namespace zel::pivra::objects::filters
