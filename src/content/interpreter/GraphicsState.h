// The parts of the graphics state (ISO 32000-1, 8.4) and the text state (9.3) that text extraction reads:
// the transformation, the colours, the line style, the clip, and the text parameters.
#pragma once

#include <memory>

#include "content/graphics/ColorSpace.h"
#include "content/interpreter/Matrix.h"
#include "content/interpreter/PathRecord.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

struct FontRecord;

struct ZELGraphicsState {
  ZELMatrix ctm;
  double fillRGB[3] = {0, 0, 0};
  double strokeRGB[3] = {0, 0, 0};
  // Colour spaces never change once parsed, so saved states share them.
  std::shared_ptr<const ZELColorSpace> fillColorSpace;
  std::shared_ptr<const ZELColorSpace> strokeColorSpace;
  double lineWidth = 1;
  int lineCap = 0;
  int lineJoin = 0;
  int dashCount = 0;
  // The pattern that fills paint with, when the fill space is a Pattern space.
  objects::ZosHandle fillPattern;
  // The clipping path as the content set it; saves share it, since a clip is never changed once set.
  std::shared_ptr<const ZELPath> clipPath;
  std::uint8_t noClipFlag = 0;
};

struct ZELTextState {
  const FontRecord* font = nullptr;
  bool fontUnreadable = false;  // Tf chose a font of a kind text extraction cannot read
  double charSpacing = 0;
  double wordSpacing = 0;
  double horizScale = 1;
  double leading = 0;
  double rise = 0;
  double fontSize = 0;
  int renderMode = 0;
  ZELMatrix textMatrix;
  ZELMatrix lineMatrix;
};

}  // namespace zel::pivra::content
