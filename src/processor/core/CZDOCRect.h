// The rectangle of page boxes, annotations and the text layout model.
#pragma once

namespace zel::pivra::processor {

// Four floats with y growing upwards: a normalised rectangle has left <= right and bottom <= top. Nothing keeps it
// normalised. Arithmetic is done in double and every stored or returned value is rounded to float; the text layout
// rules compare results with thresholds, so the comparisons below are exact about being strict or not.
class CZDOCRect {
 public:
  CZDOCRect() = default;
  CZDOCRect(float leftEdge, float topEdge, float rightEdge, float bottomEdge) {
    SetRect(leftEdge, topEdge, rightEdge, bottomEdge);
  }

  void CopyRect(const CZDOCRect& other) { *this = other; }
  void SetRect(float leftEdge, float topEdge, float rightEdge, float bottomEdge);
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void OffsetRect(float dx, float dy);

  float Width() const;
  float Height() const;
  float Area() const;

  // True when the width or the height is 0.
  bool IsRectEmpty() const;
  // Exact equality of the four edges; an edge that is not a number is equal to nothing.
  bool EqualRect(const CZDOCRect& other) const;
  // True when the two share a stretch of the x (or y) axis of positive length; rectangles that only touch do not
  // overlap. False for a null other.
  bool OverlapsX(const CZDOCRect* other) const;
  bool OverlapsY(const CZDOCRect* other) const;
  // True when other, normalised and with an area, lies wholly within this rectangle.
  bool Contains(const CZDOCRect& other) const;
  // True when more than fraction of other's area lies within this rectangle; false when other has no area.
  bool OverlapsBy(const CZDOCRect& other, float fraction) const;

  // Orders the edges: left <= right, bottom <= top.
  void NormalizeRect();
  // Becomes the intersection of the normalised a and b, either of which may be this rectangle. Rectangles apart
  // give all edges 0; rectangles sharing only an edge give that degenerate rectangle. True when the result has an
  // area.
  bool IntersectRect(const CZDOCRect& a, const CZDOCRect& b);
  bool operator&=(const CZDOCRect& other) { return IntersectRect(*this, other); }
  // Turns the corners (left, top) and (right, bottom) about the origin by angle degrees, counter-clockwise, and
  // takes the rectangle they span. Exact for multiples of 90 degrees; for other angles it is not the bounding box
  // of all four corners.
  void Rotate(float angle);

  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

}  // namespace zel::pivra::processor
