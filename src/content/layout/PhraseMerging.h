// The rules that decide which phrases of a page belong together, and the passes that join them: a printed
// line arrives as several runs (words split by kerning, fractions, lowered runs, stray spaces), and the
// text reads better as fewer, longer phrases.
#pragma once

#include <cstdint>
#include <vector>

#include "content/layout/LayoutModel.h"

namespace zel::pivra::content {

// Phrases by index into the page's store, in reading order.
using PhraseList = std::vector<std::uint32_t>;

bool CanJoinAdjacent(const CZDOCPage& page, const CZDOCPhrase& p, const CZDOCPhrase& n);
bool CanJoin(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b);
bool IsFraction(const CZDOCPage& page, const CZDOCPhrase& m, const CZDOCPhrase& l, const CZDOCPhrase& r);
enum class NeighbourSide { kBefore, kAfter };
bool IsLoweredRun(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b, NeighbourSide side);
bool HasTwoSpaceLead(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b);
bool IsStraySpace(const CZDOCPage& page, const CZDOCPhrase& q, const CZDOCPhrase& s, const CZDOCPhrase& n);

// The gap between two phrases is wider than a quarter of the first's width unit (half of it after an
// ideographic run): the text writer puts a space there.
bool PhraseNeedsSpace(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b);
// The gap needs a space and none stands there yet: a ends with none and b begins with none. One space
// separates two words, never two.
bool SpaceGoesBetween(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b);

// p takes n's text and the edge of n that lies in p's direction.
void JoinPhrases(CZDOCPage& page, CZDOCPhrase& p, const CZDOCPhrase& n);
// The four passes of line merging over the list: joining, fractions, lowered runs, joining again.
void MergePageLines(CZDOCPage& page, PhraseList& list);

// The width unit of a phrase: its size when vertical, else its font's width factor times its size.
float WidthUnit(const CZDOCPage& page, const CZDOCPhrase& phrase);

}  // namespace zel::pivra::content
