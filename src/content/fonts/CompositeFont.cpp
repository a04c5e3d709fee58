// Composite fonts (ISO 32000-1, 9.7): codes through the font's CMap to CIDs, CIDs to widths by the
// descendant's W and W2, and to text by the ToUnicode map or the character collection's table.
#include <algorithm>
#include <cmath>

#include "content/fonts/FontBuilding.h"
#include "content/fonts/FontCache.h"
#include "content/fonts/FontMetrics.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// CIDs are at most 65535 (ISO 32000-1, Annex C); the width table never grows past that.
constexpr std::int64_t kMaxCid = 65535;

// Growing the table fills the gap with the default width: a first entry for CID 3 makes four
// entries, of which 0 to 2 hold the fallback. Decoding therefore needs the default only for CIDs
// past the end of the table.
void SetWidth(std::vector<float>& widths, std::int64_t cid, double width, double fallback) {
  if (cid < 0 || cid > kMaxCid) return;
  if (widths.size() <= static_cast<std::size_t>(cid))
    widths.resize(static_cast<std::size_t>(cid) + 1, static_cast<float>(fallback));
  widths[static_cast<std::size_t>(cid)] = static_cast<float>(width);
}

// W: c [w1 w2 ...] or c_first c_last w (ISO 32000-1, 9.7.4.3). A range of width 0 is valid.
void ReadWidths(const ZosHandle& w, double dw, std::vector<float>& widths) {
  // For [1 [500 600] 10 12 250], CID 1 gets 500, CID 2 gets 600, and 10 to 12 get 250. The index
  // moves by two for the array form and by three for the range form. An element that fits neither
  // ends the reading, and the widths set up to there stay.
  const std::size_t count = w.ElementCount();
  for (std::size_t i = 0; i + 1 < count;) {
    const ZosHandle first = w.Element(i);
    const ZosHandle next = w.Element(i + 1);
    if (!IsNumber(first)) break;
    const std::int64_t c = first.Integer();
    if (next.Type() == ZosObjType::kArray) {
      for (std::size_t j = 0; j < next.ElementCount() && c + static_cast<std::int64_t>(j) <= kMaxCid; ++j) {
        SetWidth(widths, c + static_cast<std::int64_t>(j), next.Element(j).Number(), dw);
      }
      i += 2;
    } else if (IsNumber(next) && i + 2 < count) {
      // Both ends are clamped before the loop, so a huge or negative bound costs no steps outside
      // the valid CIDs.
      const std::int64_t last = std::min<std::int64_t>(next.Integer(), kMaxCid);
      const double width = w.Element(i + 2).Number();
      for (std::int64_t cid = std::max<std::int64_t>(c, 0); cid <= last; ++cid) SetWidth(widths, cid, width, dw);
      i += 3;
    } else {
      break;
    }
  }
}

void AddVertical(std::vector<std::pair<std::uint32_t, CIDMetrics>>& out, std::int64_t cid, double w0, double w1,
                 double vx, double vy) {
  if (cid < 0 || cid > kMaxCid) return;
  out.push_back({static_cast<std::uint32_t>(cid), {w0, w1, vx, vy}});
}

// W2: c [w1y vx vy ...] or c_first c_last w1y vx vy.
void ReadVerticalMetrics(const ZosHandle& w2, FontRecord& record) {
  const std::size_t count = w2.ElementCount();
  std::vector<std::pair<std::uint32_t, CIDMetrics>> metrics;
  // Repeated groups could grow the list without end, since entries are appended and not merged. No
  // new group is begun once the list holds more than 65535 entries.
  for (std::size_t i = 0; i + 1 < count && metrics.size() <= static_cast<std::size_t>(kMaxCid);) {
    const ZosHandle first = w2.Element(i);
    const ZosHandle next = w2.Element(i + 1);
    if (!IsNumber(first)) break;
    const std::int64_t c = first.Integer();
    if (next.Type() == ZosObjType::kArray) {
      // Each CID takes three numbers, so the one at k belongs to CID c + k / 3; an incomplete
      // triple at the end is left out. The w0 passed as 0 is never read, because decoding takes
      // the horizontal width from the W table.
      for (std::size_t k = 0; k + 2 < next.ElementCount(); k += 3) {
        AddVertical(metrics, c + static_cast<std::int64_t>(k / 3), 0, next.Element(k).Number(),
                    next.Element(k + 1).Number(), next.Element(k + 2).Number());
      }
      i += 2;
    } else if (IsNumber(next) && i + 4 < count) {
      const std::int64_t last = std::min<std::int64_t>(next.Integer(), c + kMaxCid);
      for (std::int64_t cid = c; cid <= last; ++cid) {
        AddVertical(metrics, cid, 0, w2.Element(i + 2).Number(), w2.Element(i + 3).Number(),
                    w2.Element(i + 4).Number());
      }
      i += 5;
    } else {
      break;
    }
  }
  // Decode finds a CID here by binary search, which needs this order. The sort is stable, so of
  // several entries for one CID the search lands on the one written first.
  std::stable_sort(metrics.begin(), metrics.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  record.cidVertical = std::move(metrics);
}

}  // namespace

void BuildCompositeFont(const ZosHandle& font, const ZosHandle& descendant, FontRecord& record, FontCache& cache) {
  const ZosHandle encoding = font.Value("Encoding");
  record.cmapId = encoding.Type() == ZosObjType::kName ? FindPredefinedCMap(encoding.Name()) : -2;
  record.cmap = cache.GetCMap(record.cmapId);
  // The ToUnicode map must be parsed before this point. Its code space only tells how long the
  // codes are: without a CMap, Decode takes the code itself as the CID.
  if (!record.cmap && !record.toUnicode.Spaces().empty()) record.embeddedSpaces.SetSpaces(record.toUnicode.Spaces());
  record.vertical = record.cmapId >= 0 && (record.cmapId % 2) == 1;
  // The horizontal CMap of a pair has the id just below the vertical one. Decode asks it for codes
  // that the vertical CMap does not map.
  if (record.vertical) record.horizontalCmap = cache.GetCMap(record.cmapId - 1);

  const ZosHandle info = descendant.Value("CIDSystemInfo");
  const ZosHandle registry = info.Value("Registry");
  const ZosHandle ordering = info.Value("Ordering");
  if (registry.Type() == ZosObjType::kString && ordering.Type() == ZosObjType::kString) {
    record.cidText =
        cache.GetCidTable(registry.StringData(), ordering.StringData(), info.Value("Supplement").Integer());
  }

  const ZosHandle dwValue = descendant.Value("DW");
  const double dw = IsNumber(dwValue) ? dwValue.Number() : 1000;
  // The default width has to be known first, as it fills the gaps between the listed CIDs.
  ReadWidths(descendant.Value("W"), dw, record.cidWidths);
  record.defaultCID.w0 = dw;
  // This holds for the record's default only; for a vertical font Decode replaces it with half of
  // each glyph's own width unless W2 gives a value.
  record.defaultCID.vx = dw / 2;
  // DW2 is [vy w1y] (ISO 32000-1, 9.7.4.3), by default [880 -1000].
  const ZosHandle dw2 = descendant.Value("DW2");
  if (dw2.Type() == ZosObjType::kArray && dw2.ElementCount() >= 2) {
    record.defaultCID.vy = dw2.Element(0).Number();
    record.defaultCID.w1 = dw2.Element(1).Number();
  }
  if (record.vertical) ReadVerticalMetrics(descendant.Value("W2"), record);

  int count = 0;
  float sum = 0;
  double maxWidth = 0;
  // Widths of 0 or less are left out of the average, but gaps filled with a positive default
  // count. Widths of 500 and 602 give an average of 551.
  for (const float w : record.cidWidths) {
    if (w <= 0) continue;
    ++count;
    sum += w;
    maxWidth = std::max<double>(maxWidth, w);
  }
  // Figures already in the record stand when both are set. If either is 0, the maximum can only
  // grow, while the average is replaced whenever a positive width was found.
  if (record.metrics.maxWidth == 0 || record.metrics.avgWidth == 0) {
    record.metrics.maxWidth = std::max(record.metrics.maxWidth, maxWidth);
    if (count > 0) record.metrics.avgWidth = std::trunc(sum / static_cast<float>(count) + 0.5);
  }
  // A default width of 0 or less gives no room to a glyph of no width: such a run would have no area.
  const double room = dw > 0 ? dw : 1000;
  if (record.metrics.maxWidth == 0) record.metrics.maxWidth = room;
  if (record.metrics.avgWidth == 0) record.metrics.avgWidth = room;
  record.spaceWidth = WholeWidth(record.metrics.avgWidth);
}

}  // namespace zel::pivra::content
