/*
 * Walks a phrase list in its given order and appends it as lines of text. WritePhrases compares
 * each phrase with the one before it by their rectangles, then writes a line break, a space or
 * nothing ahead of the expanded text. The list must already be in reading order, since nothing is
 * sorted here.
 */
#include "content/output/TextLayoutWriter.h"

#include <cmath>

namespace zel::pivra::content {

namespace {

float F(double value) { return static_cast<float>(value); }

}  // namespace

bool PhraseContinuesLine(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b) {
  // The unit comes from a alone, so swapping a and b can change the answer.
  const float w = WidthUnit(page, a);
  const auto sameSign = [](float t, float u) { return (t >= 0) == (u >= 0); };
  if (a.IsVertical()) {
    const bool flow = b.rect.top < a.rect.top && F(b.rect.top - a.rect.bottom) < w &&
                      std::fabs(F(a.rect.bottom - b.rect.top)) <= 2 * w;
    const float t = F(a.rect.left - b.rect.left), u = F(b.rect.right - a.rect.right);
    // Edges may differ by more than 1 if b is larger or smaller by like margins on both sides: a
    // at 100..110 and b at 97..113 give t = u = 3, while b at 103..113 gives -3 and 3 and fails.
    const bool aligned = std::fabs(t) <= 1.0f || (sameSign(t, u) && std::fabs(F(u - t)) <= 1.0f);
    return flow && aligned;
  }
  const bool aIdeographic = (a.flags & kIdeographicRun) != 0, bIdeographic = (b.flags & kIdeographicRun) != 0;
  // With w = 5 and neither run ideographic, a ending at 100 is continued by a b that starts above
  // 95 and up to 110.
  const float reach = aIdeographic && bIdeographic ? F(1.5f * w) : (!aIdeographic && !bIdeographic ? F(2 * w) : w);
  const bool flow = a.rect.left < b.rect.left && F(a.rect.right - b.rect.left) < w &&
                    std::fabs(F(b.rect.left - a.rect.right)) <= reach;
  const float t = F(a.rect.bottom - b.rect.bottom), u = F(b.rect.top - a.rect.top);
  const bool aligned = std::fabs(t) <= 1.0f || (sameSign(t, u) && std::fabs(F(u - t)) <= 1.0f);
  return flow && aligned;
}

bool SpaceBeginsLine(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& space) {
  if (PhraseContinuesLine(page, a, space)) return false;
  return a.IsVertical() ? !a.rect.OverlapsX(&space.rect) : !a.rect.OverlapsY(&space.rect);
}

void ExpandLigatures(std::u16string_view text, std::u16string& out) {
  for (const char16_t unit : text) {
    switch (unit) {
      case 0xFB00:
        out += u"ff";
        break;
      case 0xFB03:
        out += u"ffi";
        break;
      case 0xFB04:
        out += u"ffl";
        break;
      case 0xFB01:
        out += u"fi";
        break;
      case 0xFB02:
        out += u"fl";
        break;
      // Zero units are dropped, so none reaches the output.
      case 0:
        break;
      default:
        out.push_back(unit);
        break;
    }
  }
}

bool WritePhrases(const CZDOCPage& page, const PhraseList& list, std::u16string_view lineBreak, std::u16string& out) {
  int lineCount = 0;
  const CZDOCPhrase* previous = nullptr;
  for (const std::uint32_t index : list) {
    const CZDOCPhrase& phrase = page.phrases[index];
    if (phrase.kind == PhraseKind::kSpace) {
      // A space is written without the line's tests, but one that stands on another line altogether, beside
      // nothing of the phrase before it, begins that line: written on, it took the line break with it.
      if (lineCount != 0 && previous && SpaceBeginsLine(page, *previous, phrase)) {
        out += lineBreak;
        lineCount = 0;
      }
      // A space at the start of a line is not written, but still becomes the previous phrase; the
      // next phrase is then written without a line test.
      if (lineCount == 0) {
        previous = &phrase;
        continue;
      }
    } else if (previous && lineCount != 0) {
      if (!PhraseContinuesLine(page, *previous, phrase)) {
        out += lineBreak;
        // A space phrase already written stands for the gap, so no second one is added.
        lineCount = 0;
      } else if (previous->kind != PhraseKind::kSpace && SpaceGoesBetween(page, *previous, phrase)) {
        out.push_back(u' ');
      }
    }
    ExpandLigatures(page.Text(phrase), out);
    ++lineCount;
    previous = &phrase;
  }
  // False for an empty list, or when a closing space has just begun a new line whose break is
  // already written.
  return lineCount > 0;
}

}  // namespace zel::pivra::content
