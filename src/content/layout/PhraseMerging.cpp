/*
 * Turns a page's list of phrases into fewer, longer ones. The passes walk the list of indices and
 * change the phrases in the page's store: a phrase joined into another leaves the list but stays
 * in the store. The predicates only read the page, and several turn the rectangles upright first,
 * so that the same edge tests serve rotated text. The order of the passes matters, because the
 * flags, fonts and extents that one pass writes decide what a later one accepts.
 */
#include "content/layout/PhraseMerging.h"

#include <cmath>

namespace zel::pivra::content {

namespace {

// Rounds to the nearest whole degree for angles from 0 up: 89.6 gives 90 and 0.4 gives 0.
int Direction(const CZDOCPhrase& phrase) { return static_cast<int>(std::trunc(phrase.angle + 0.5f)); }

// Phrases of one angle, as nearly all neighbours are, have one direction without rounding either.
bool SameDirection(const CZDOCPhrase& a, const CZDOCPhrase& b) {
  return a.angle == b.angle || Direction(a) == Direction(b);
}

// The joining direction: a vertical phrase runs a quarter turn from its angle.
int JoinDirection(const CZDOCPhrase& phrase) {
  // A vertical phrase at angle 0 gives 270, so JoinPhrases extends it downwards; at angle 90 it
  // gives 360, which wraps to 0.
  int o = (Direction(phrase) + (phrase.IsVertical() ? 270 : 0)) % 360;
  if (o < 0) o += 360;
  return o;
}

// Both rectangles turned into the first phrase's upright frame.
struct Upright {
  CZDOCRect a, b;
  Upright(const CZDOCPhrase& first, const CZDOCPhrase& second) : a(first.rect), b(second.rect) {
    if (first.angle == 0) return;  // upright already, as nearly all phrases are
    a.Rotate(-first.angle);
    b.Rotate(-first.angle);
  }
};

float F(double value) { return static_cast<float>(value); }

}  // namespace

float WidthUnit(const CZDOCPage& page, const CZDOCPhrase& phrase) {
  return phrase.IsVertical() ? phrase.size : F(page.FontOf(phrase).widthFactor * phrase.size);
}

bool PhraseNeedsSpace(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b) {
  // With a width unit of 8 the limit is 2, or 4 after an ideographic run; a gap of exactly the
  // limit needs no space.
  const float limit = F(WidthUnit(page, a) * ((a.flags & kIdeographicRun) ? 0.5f : 0.25f));
  const float gap = a.IsVertical() ? F(a.rect.bottom - b.rect.top) : F(b.rect.left - a.rect.right);
  return gap > limit;
}

bool SpaceGoesBetween(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b) {
  const std::u16string_view before = page.Text(a);
  const std::u16string_view after = page.Text(b);
  if ((!before.empty() && before.back() == u' ') || (!after.empty() && after.front() == u' ')) return false;
  return PhraseNeedsSpace(page, a, b);
}

bool CanJoinAdjacent(const CZDOCPage& page, const CZDOCPhrase& p, const CZDOCPhrase& n) {
  if (!SameDirection(p, n) || p.font != n.font || p.size != n.size || p.textColor != n.textColor ||
      p.backColor != n.backColor || p.flags != n.flags || p.scale != n.scale || p.kind != n.kind) {
    return false;
  }
  if ((p.flags & kIdeographicRun) || (n.flags & kIdeographicRun)) return false;
  const Upright u(p, n);
  // The bottoms must match exactly, but the gap has an upper limit only: overlapping phrases have
  // a negative gap and pass as long as p starts further left.
  return u.a.bottom == u.b.bottom && u.a.left < u.b.left &&
         F(u.b.left - u.a.right) < F(F(page.FontOf(p).widthFactor * p.size) * 0.25f);
}

bool CanJoin(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b) {
  if (!SameDirection(a, b) || a.font != b.font || a.size != b.size || a.textColor != b.textColor ||
      a.backColor != b.backColor || a.scale != b.scale) {
    return false;
  }
  if ((a.flags & ~kIdeographicRun) != (b.flags & ~kIdeographicRun) || a.kind != PhraseKind::kText) return false;
  const bool bText = b.kind == PhraseKind::kText;
  if (!bText && !(b.kind == PhraseKind::kSpace && b.textLength == 1)) return false;
  if (bText && (a.flags & kIdeographicRun) != (b.flags & kIdeographicRun)) return false;
  const float limit = F(WidthUnit(page, a) * (page.FontOf(a).fontType == LayoutFontType::kType0 ? 0.5f : 0.25f));
  const Upright u(a, b);
  if (a.IsVertical()) return u.a.left == u.b.left && u.a.top > u.b.top && F(u.a.bottom - u.b.top) < limit;
  return u.a.bottom == u.b.bottom && u.a.left < u.b.left && F(u.b.left - u.a.right) < limit;
}

bool IsFraction(const CZDOCPage& page, const CZDOCPhrase& m, const CZDOCPhrase& l, const CZDOCPhrase& r) {
  for (const CZDOCPhrase* p : {&m, &l, &r}) {
    if (p->flags & (kVerticalWriting | kIdeographicRun)) return false;
    if (p->kind != PhraseKind::kText || !SameDirection(*p, m)) return false;
  }
  if (m.textLength != 1) return false;
  const char16_t slash = page.Text(m)[0];
  if (slash != u'/' && slash != 0x2044 && slash != 0x2215 && slash != 0xFF0F) return false;
  CZDOCRect mm = m.rect, ll = l.rect, rr = r.rect;
  mm.Rotate(-m.angle);
  ll.Rotate(-m.angle);
  rr.Rotate(-m.angle);
  const float w = F(page.FontOf(m).widthFactor * m.size);
  // The slash must stand within a width unit of both, with the foot of l and the top of r inside
  // its height: for a slash from 100 to 110, l may start at 104 and r may reach up to 106.
  return F(rr.left - mm.right) < w && F(mm.left - ll.right) < w && mm.bottom < ll.bottom && ll.bottom < mm.top &&
         mm.bottom < rr.top && rr.top < mm.top;
}

bool IsLoweredRun(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b, NeighbourSide side) {
  if ((a.flags | b.flags) & (kVerticalWriting | kIdeographicRun)) return false;
  if (!SameDirection(a, b)) return false;
  const Upright u(a, b);
  const float h = u.b.Height();
  if (side == NeighbourSide::kBefore) {
    if (!(u.b.left < u.a.left && F(u.a.left - u.b.right) < h)) return false;
  } else if (!(u.a.left < u.b.left && F(u.b.left - u.a.right) < h)) {
    return false;
  }
  // A reaches up into B's line, so that a phrase far below B, beside it or under its end, is no lowered run
  // of B's; a run set back under B's end, as the E of the TeX logo is, still is.
  if (!(u.a.top > u.b.bottom)) return false;
  // The drop must exceed a fifth of B's height: with B from 100 to 110, A's bottom has to lie
  // below 98, so 97 passes and 99 does not.
  if (!(u.b.bottom > F(u.a.bottom + 0.2f * h) && u.b.top > u.a.bottom)) return false;
  // A run that is already lowered is not lowered twice, but B may be one, so a second lowered run
  // can follow from the first.
  if (a.kind != PhraseKind::kText || (a.flags & (kComposedFraction | kLoweredRun)) || (b.flags & kComposedFraction)) {
    return false;
  }
  const bool bSymbolic = (page.FontOf(b).style & kStyleSymbolic) != 0;
  const bool aSymbolic = (page.FontOf(a).style & kStyleSymbolic) != 0;
  return !(bSymbolic && !aSymbolic);
}

bool HasTwoSpaceLead(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b) {
  const auto lead = [&](const CZDOCPhrase& p) {
    const std::u16string_view text = page.Text(p);
    return text.size() >= 2 && (text[0] & 0xFF) == ' ' && (text[1] & 0xFF) == ' ';
  };
  return lead(a) || lead(b);
}

bool IsStraySpace(const CZDOCPage& page, const CZDOCPhrase& q, const CZDOCPhrase& s, const CZDOCPhrase& n) {
  if (!SameDirection(q, s) || !SameDirection(s, n)) return false;
  if (page.FontOf(q).fontType != LayoutFontType::kType0 || page.FontOf(s).fontType != LayoutFontType::kType0) {
    return false;
  }
  if (s.kind != PhraseKind::kSpace || s.textLength != 1 || !CanJoin(page, q, s)) return false;
  CZDOCRect ss = s.rect, nn = n.rect;
  ss.Rotate(-s.angle);
  nn.Rotate(-s.angle);
  // By now s can join q; it counts as stray when n does not go on from it along the same line,
  // being either not further on or out of line with it.
  if (s.IsVertical()) return !(ss.top > nn.top && ss.OverlapsX(&nn));
  return !(ss.left < nn.left && ss.OverlapsY(&nn));
}

void JoinPhrases(CZDOCPage& page, CZDOCPhrase& p, const CZDOCPhrase& n) {
  page.AppendText(p, n);
  // Only the edge that the text runs towards moves; the other three stay as they were in p. An
  // angle that is no quarter turn leaves the rectangle alone while the text still grows.
  switch (JoinDirection(p)) {
    case 0:
      p.rect.right = n.rect.right;
      break;
    case 90:
      p.rect.top = n.rect.top;
      break;
    case 180:
      p.rect.left = n.rect.left;
      break;
    case 270:
      p.rect.bottom = n.rect.bottom;
      break;
    default:
      break;
  }
}

namespace {

void JoinPass(CZDOCPage& page, PhraseList& list) {
  PhraseList out;
  out.reserve(list.size());
  for (const std::uint32_t next : list) {
    if (out.empty()) {
      out.push_back(next);
      continue;
    }
    CZDOCPhrase& p = page.phrases[out.back()];
    const CZDOCPhrase& n = page.phrases[next];
    // A phrase that begins with two spaces is not joined; instead one of the pair leaves the list:
    // p gives its place to next when p has the lead, otherwise next is not added.
    const bool lead = HasTwoSpaceLead(page, p, n);
    if (!lead && CanJoin(page, p, n)) {
      // Composite fonts join across gaps up to half a width unit; a gap that the writer would mark with a
      // space keeps it, so that joining never runs two words together.
      const bool apart = n.kind == PhraseKind::kText && SpaceGoesBetween(page, p, n);
      // With a width unit of 10 and a composite font, outside ideographic runs, CanJoin accepts
      // gaps under 5 and a space is due above 2.5, so a gap of 3 joins with a space put in first.
      if (apart) page.AppendText(p, u" ");
      JoinPhrases(page, p, n);
    } else if (lead) {
      const std::u16string_view text = page.Text(p);
      if (text.size() >= 2 && (text[0] & 0xFF) == ' ' && (text[1] & 0xFF) == ' ') {
        out.back() = next;
      }
    } else {
      out.push_back(next);
    }
  }
  list.swap(out);
}

void FractionPass(CZDOCPage& page, PhraseList& list) {
  PhraseList out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (out.empty() || i + 1 >= list.size()) {
      out.push_back(list[i]);
      continue;
    }
    CZDOCPhrase& m = page.phrases[list[i]];
    const CZDOCPhrase& l = page.phrases[out.back()];
    const CZDOCPhrase& r = page.phrases[list[i + 1]];
    if (!IsFraction(page, m, l, r)) {
      out.push_back(list[i]);
      continue;
    }
    page.SetJoinedText(m, l, u"/", r);
    const int direction = Direction(m);
    const CZDOCRect mr = m.rect, lr = l.rect, rr = r.rect;
    // Across the line the box takes the lower of two tops and the higher of two bottoms: a slash
    // from 100 to 110, l reaching up to 112 and r down to 98 give 100 to 110.
    if (direction == 0)
      m.rect = {lr.left, std::min(mr.top, lr.top), rr.right, std::max(mr.bottom, rr.bottom)};
    else if (direction == 90)
      m.rect = {std::max(mr.left, lr.left), rr.top, std::min(mr.right, rr.right), lr.bottom};
    else if (direction == 180)
      m.rect = {rr.left, std::min(mr.top, rr.top), lr.right, std::max(mr.bottom, lr.bottom)};
    else if (direction == 270)
      m.rect = {std::max(mr.left, rr.left), lr.top, std::min(mr.right, lr.right), rr.bottom};
    m.font = l.font;
    m.size = l.size;
    m.flags |= kComposedFraction;
    // l leaves before the neighbours are looked up, so that before is the phrase ahead of the
    // whole fraction.
    out.pop_back();
    const CZDOCPhrase* before = out.empty() ? nullptr : &page.phrases[out.back()];
    const CZDOCPhrase* after = i + 2 < list.size() ? &page.phrases[list[i + 2]] : nullptr;
    if (before && m.rect.OverlapsY(&before->rect)) {
      m.font = before->font;
      m.rect.top = before->rect.top;
      m.rect.bottom = before->rect.bottom;
    } else if (after && m.rect.OverlapsY(&after->rect)) {
      m.font = after->font;
      m.rect.top = after->rect.top;
      m.rect.bottom = after->rect.bottom;
    }
    out.push_back(list[i]);
    ++i;  // r is gone
  }
  list.swap(out);
}

void TakeExtent(CZDOCPhrase& m, const CZDOCPhrase& from) {
  const int direction = Direction(m);
  if (direction == 0 || direction == 180) {
    m.rect.top = from.rect.top;
    m.rect.bottom = from.rect.bottom;
  } else if (direction == 90 || direction == 270) {
    m.rect.left = from.rect.left;
    m.rect.right = from.rect.right;
  }
  m.size = from.size;
  // CanJoin compares flags, so this keeps a lowered run apart from ordinary text in the last
  // JoinPass, while two lowered runs can still join.
  m.flags |= kLoweredRun;
}

// The first and the last phrase have a neighbour on one side only, which is enough.
void LoweredRunPass(CZDOCPage& page, const PhraseList& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    CZDOCPhrase& m = page.phrases[list[i]];
    if (i > 0 && IsLoweredRun(page, m, page.phrases[list[i - 1]], NeighbourSide::kBefore)) {
      TakeExtent(m, page.phrases[list[i - 1]]);
    } else if (i + 1 < list.size() && IsLoweredRun(page, m, page.phrases[list[i + 1]], NeighbourSide::kAfter)) {
      TakeExtent(m, page.phrases[list[i + 1]]);
    }
  }
}

}  // namespace

void MergePageLines(CZDOCPage& page, PhraseList& list) {
  // Joining first puts together numerators and denominators that arrive in several runs. Lowered
  // runs come after fractions because TakeExtent rewrites rectangles that IsFraction measures. The
  // last pass joins what the new sizes and extents have made alike.
  JoinPass(page, list);
  FractionPass(page, list);
  LoweredRunPass(page, list);
  JoinPass(page, list);
}

}  // namespace zel::pivra::content
