// Colour spaces (ISO 32000-1, 8.6): components held in a family and turned into RGB, which is all that the
// layout keeps of a colour.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/interpreter/ContentErrors.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

enum class ColorSpaceMode {
  kDeviceGray = 0,
  kCalGray,
  kDeviceRGB,
  kCalRGB,
  kDeviceCMYK,
  kLab,
  kICCBased,
  kIndexed,
  kSeparation,
  kDeviceN,
  kPattern
};

inline constexpr int kMaxColorComponents = 8;

class ZELColorSpace {
 public:
  using Exception = ZELAreaException<ZELColorSpace>;
  class InvalidColorSpace : public ZELDetailedException<"Unhandled color space: ", Exception> {
   public:
    using ZELDetailedException::ZELDetailedException;
  };

  virtual ~ZELColorSpace() = default;
  virtual std::unique_ptr<ZELColorSpace> Clone() const = 0;
  virtual ColorSpaceMode GetMode() const = 0;
  virtual int GetNComps() const = 0;
  // Reads GetNComps() components (Lab clamps its L in place), writes R, G, B in 0..1.
  virtual void GetRGB(double* components, double* rgb) const = 0;
  // The lowest value and the span of each component, as image samples in 0..1 are scaled to.
  virtual void GetDefaultRanges(double* low, double* range) const {
    for (int i = 0; i < GetNComps() && i < kMaxColorComponents; ++i) low[i] = 0, range[i] = 1;
  }

  // The space that a name (a family or a resource name) or an array describes; null when there is no
  // description or a tint transform cannot be built. `resources` is the ColorSpace resource dictionary,
  // or a colour-space array, or empty. Throws ZELColorSpace::InvalidColorSpace.
  static std::unique_ptr<ZELColorSpace> Parse(std::string_view name, const objects::ZosHandle& resources,
                                              int depth = 0);
  static std::unique_ptr<ZELColorSpace> DeviceGray();
  static std::unique_ptr<ZELColorSpace> DeviceRGB();
  static std::unique_ptr<ZELColorSpace> DeviceCMYK();
};

// CMYK to RGB through the weights of the ink cube's corners.
void CmykToRgb(const double* cmyk, double* rgb);

}  // namespace zel::pivra::content
