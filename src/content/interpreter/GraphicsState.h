// The parts of the graphics state (ISO 32000-1, 8.4) and the text state (9.3) that text extraction reads:
// the transformation, the colours that text is painted in, and the text parameters.
#pragma once

#include <memory>

#include "content/graphics/ColorSpace.h"
#include "content/interpreter/Matrix.h"

namespace zel::pivra::content {

struct FontRecord;

struct ZELGraphicsState {
  ZELMatrix ctm;
  double fillRGB[3] = {0, 0, 0};
  double strokeRGB[3] = {0, 0, 0};
  // Colour spaces never change once parsed, so saved states share them.
  std::shared_ptr<const ZELColorSpaceBase> fillColorSpace;
  std::shared_ptr<const ZELColorSpaceBase> strokeColorSpace;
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
