// The colour operators (ISO 32000-1, 8.6.8): the colour that text is painted in, as RGB.
#include "content/interpreter/ContentErrors.h"
#include "content/interpreter/Resources.h"
#include "content/interpreter/ZELContents.h"

namespace zel::pivra::content {

// Turns colour operands into RGB in the graphics state and keeps the space they were read in, with
// one set for fills and one for strokes. SetColor installs a space and its colour together;
// SetColorSpace installs a named space, which later SetColorComponents calls read. A null space is
// a valid state, in which component operators leave the RGB alone.
void ZELContents::SetColor(bool fill, std::unique_ptr<ZELColorSpace> space, std::size_t components) {
  double values[kMaxColorComponents] = {};
  for (std::size_t i = 0; i < components; ++i) values[i] = operands_.Number(components, i);
  double* rgb = fill ? gstate_.fillRGB : gstate_.strokeRGB;
  // Converted before the move below, which leaves `space` null.
  space->GetRGB(values, rgb);
  (fill ? gstate_.fillColorSpace : gstate_.strokeColorSpace) = std::move(space);
}

void ZELContents::SetColorSpace(bool fill) {
  if (operands_.Size() < 1) return;
  std::string scratch;
  const std::string_view name = OperandName(operands_.FromEnd(0), scratch);
  std::unique_ptr<ZELColorSpace> space;
  try {
    space = ZELColorSpace::Parse(name, owner_->GetColorSpaceDict());
  } catch (const ZELColorSpace::Exception&) {
    // A colour space that cannot be read costs the text its colour, not the page.
  }
  auto& target = fill ? gstate_.fillColorSpace : gstate_.strokeColorSpace;
  // Assigned even when a failed parse left it null, so that later components are not read in the
  // previous space; the RGB stays as it was.
  target = std::move(space);
  if (!target) return;
  // ISO 32000-1, 8.6.8: a new space starts from its initial colour.
  double values[kMaxColorComponents] = {};
  // CMYK starts as 0 0 0 1, which is black; four zeros would mean no ink.
  if (target->GetMode() == ColorSpaceMode::kDeviceCMYK) values[3] = 1;
  if (target->GetMode() != ColorSpaceMode::kPattern) target->GetRGB(values, fill ? gstate_.fillRGB : gstate_.strokeRGB);
}

void ZELContents::SetColorComponents(bool fill, bool allowPattern) {
  const auto& space = fill ? gstate_.fillColorSpace : gstate_.strokeColorSpace;
  if (!space) return;
  double* rgb = fill ? gstate_.fillRGB : gstate_.strokeRGB;
  if (space->GetMode() == ColorSpaceMode::kPattern && allowPattern) {
    if (operands_.Size() < 1) return;
    std::string scratch;
    const std::string_view name = OperandName(operands_.FromEnd(0), scratch);
    if (!fill || !owner_->HasPattern(name)) {
      space->GetRGB(nullptr, rgb);
    } else {
      gstate_.fillPattern = owner_->Pattern(name);
    }
    return;
  }
  // With fewer operands the remaining values stay 0: two operands 0.2 and 0.4 give 0.2, 0.4, 0 and
  // so on.
  const std::size_t count = std::min<std::size_t>(operands_.Size(), kMaxColorComponents);
  double values[kMaxColorComponents] = {};
  for (std::size_t i = 0; i < count; ++i) values[i] = operands_.Number(count, i);
  space->GetRGB(values, rgb);
}

}  // namespace zel::pivra::content
