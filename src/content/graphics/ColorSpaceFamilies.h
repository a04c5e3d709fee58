// The colour-space families (ISO 32000-1, 8.6.4 to 8.6.6) behind ZELColorSpace.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "content/graphics/ColorSpace.h"
#include "content/graphics/Function.h"

namespace zel::pivra::content::colorspaces {

using objects::ZosHandle;
using objects::ZosObjType;

// NaN needs its own case because std::clamp compares with it, finds neither bound crossed and
// would hand it back.
inline double Clip(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

// One class serves the device and the calibrated families: Mode is just reported, while Components
// picks the conversion at compile time. Any count other than 1 or 3 goes to CmykToRgb, which reads
// four values.
template <ColorSpaceMode Mode, int Components>
class DeviceSpace final : public ZELColorSpace {
 public:
  std::unique_ptr<ZELColorSpace> Clone() const override { return std::make_unique<DeviceSpace>(*this); }
  ColorSpaceMode GetMode() const override { return Mode; }
  int GetNComps() const override { return Components; }
  void GetRGB(double* c, double* rgb) const override {
    if constexpr (Components == 1) {
      rgb[0] = rgb[1] = rgb[2] = Clip(c[0]);
    } else if constexpr (Components == 3) {
      for (int i = 0; i < 3; ++i) rgb[i] = Clip(c[i]);
    } else {
      CmykToRgb(c, rgb);
    }
  }
};

using GraySpace = DeviceSpace<ColorSpaceMode::kDeviceGray, 1>;
using RgbSpace = DeviceSpace<ColorSpaceMode::kDeviceRGB, 3>;
using CmykSpace = DeviceSpace<ColorSpaceMode::kDeviceCMYK, 4>;
using CalGraySpace = DeviceSpace<ColorSpaceMode::kCalGray, 1>;
using CalRgbSpace = DeviceSpace<ColorSpaceMode::kCalRGB, 3>;

// Goes from L, a, b to XYZ by way of the white point, then by a matrix to linear RGB, and takes a
// square root as an approximate gamma. The constructor works out per-channel factors that make the
// white point come out as full white.
class LabSpace final : public ZELColorSpace {
 public:
  explicit LabSpace(const ZosHandle& dict) {
    // The white point has to be read before the loop below, which derives scale_ from it.
    ReadArray(dict.Value("WhitePoint"), white_.data(), 3);
    ReadArray(dict.Value("Range"), range_.data(), 4);
    // The same nine factors appear again in GetRGB; both places must agree, or white is no longer
    // mapped to 1.
    const double m[3][3] = {
        {3.240449, -1.537136, -0.498531}, {-0.969265, 1.876011, 0.041556}, {0.055643, -0.204026, 1.057229}};
    for (int i = 0; i < 3; ++i) {
      const double sum = m[i][0] * white_[0] + m[i][1] * white_[1] + m[i][2] * white_[2];
      // With a white point of 1, 1, 1 the first row sums to 1.204782, so the red factor is about
      // 0.83. A zero sum keeps the factor at 1 to avoid dividing by zero.
      scale_[i] = sum == 0 ? 1 : 1 / sum;
    }
  }
  std::unique_ptr<ZELColorSpace> Clone() const override { return std::make_unique<LabSpace>(*this); }
  ColorSpaceMode GetMode() const override { return ColorSpaceMode::kLab; }
  int GetNComps() const override { return 3; }
  void GetDefaultRanges(double* low, double* range) const override {
    low[0] = 0, range[0] = 100;
    // The second value is a span, not a maximum: the default -100..100 gives low -100 and range
    // 200.
    low[1] = range_[0], range[1] = range_[1] - range_[0];
    low[2] = range_[2], range[2] = range_[3] - range_[2];
  }
  void GetRGB(double* c, double* rgb) const override {
    // Writes the clamped L back into the caller's array. The a and b components are used as given,
    // without a check against range_.
    c[0] = std::clamp(c[0], 0.0, 100.0);
    const double fy = (c[0] + 16) / 116, fx = fy + c[1] / 500, fz = fy - c[2] / 200;
    // The inverse of the Lab curve: a cube above 6/29 and a straight line below, meeting at about
    // 0.00886. For L = 50, a = b = 0, fy is 66/116 = 0.569 and the cube about 0.184.
    const auto f = [](double t) { return t >= 6.0 / 29 ? t * t * t : 108.0 / 841 * (t - 4.0 / 29); };
    const double x = f(fx) * white_[0], y = f(fy) * white_[1], z = f(fz) * white_[2];
    // Clipping has to come before the root, since colours outside the RGB gamut give negative
    // values here and their root would be NaN.
    rgb[0] = std::sqrt(Clip(scale_[0] * (3.240449 * x - 1.537136 * y - 0.498531 * z)));
    rgb[1] = std::sqrt(Clip(scale_[1] * (-0.969265 * x + 1.876011 * y + 0.041556 * z)));
    rgb[2] = std::sqrt(Clip(scale_[2] * (0.055643 * x - 0.204026 * y + 1.057229 * z)));
  }

 private:
  static void ReadArray(const ZosHandle& array, double* out, std::size_t count) {
    // An array of the wrong length is ignored as a whole, so the defaults set at the members stay
    // in force.
    if (array.Type() != ZosObjType::kArray || array.ElementCount() != count) return;
    for (std::size_t i = 0; i < count; ++i) out[i] = array.Element(i).Number();
  }
  std::array<double, 3> white_{1, 1, 1};
  std::array<double, 4> range_{-100, 100, -100, 100};
  std::array<double, 3> scale_{1, 1, 1};
};

// A space that hands its components to another: ICCBased to its alternate, Separation and DeviceN through
// their tint transform.
class AlternateSpace final : public ZELColorSpace {
 public:
  // The alternate must not be null, as GetRGB and Clone use it unchecked. A null tint is allowed
  // and means that the components pass through unchanged.
  AlternateSpace(ColorSpaceMode mode, int components, std::unique_ptr<ZELColorSpace> alternate,
                 std::shared_ptr<const Function> tint)
      : mode_(mode), components_(components), alternate_(std::move(alternate)), tint_(std::move(tint)) {}
  std::unique_ptr<ZELColorSpace> Clone() const override {
    // The alternate is cloned because it has one owner, while the const tint function is shared.
    // The ranges are no constructor argument and have to be copied separately.
    auto copy = std::make_unique<AlternateSpace>(mode_, components_, alternate_->Clone(), tint_);
    copy->ranges_ = ranges_;
    return copy;
  }
  ColorSpaceMode GetMode() const override { return mode_; }
  int GetNComps() const override { return components_; }
  // An ICCBased space's Range: the minimum and maximum of each of its first four components.
  void SetRanges(const ZosHandle& range) {
    // Needs exactly one pair per component, so six numbers for three components; otherwise the
    // ranges stay 0..1.
    if (range.Type() != ZosObjType::kArray || range.ElementCount() != 2 * static_cast<std::size_t>(components_)) {
      return;
    }
    for (std::size_t i = 0; i < ranges_.size() && i < static_cast<std::size_t>(components_); ++i) {
      ranges_[i] = {range.Element(2 * i).Number(), range.Element(2 * i + 1).Number()};
    }
  }
  void GetDefaultRanges(double* low, double* range) const override {
    // Fills in 0..1 for all components first, because ranges_ covers just the first four and a
    // space may have up to eight.
    ZELColorSpace::GetDefaultRanges(low, range);
    for (std::size_t i = 0; i < ranges_.size() && i < static_cast<std::size_t>(components_); ++i) {
      low[i] = ranges_[i].first;
      range[i] = ranges_[i].second - ranges_[i].first;
    }
  }
  void GetRGB(double* c, double* rgb) const override {
    // Starts at zero so that an alternate with more components than are written here reads 0 for
    // the rest.
    double mapped[kMaxColorComponents] = {};
    if (tint_) {
      double in[kMaxColorComponents] = {};
      // The copy gives the function a full eight values to read, which the Identity function needs
      // whatever the number of components.
      std::copy_n(c, std::min(components_, kMaxColorComponents), in);
      tint_->Evaluate(in, mapped);
    } else {
      std::copy_n(c, std::min(components_, kMaxColorComponents), mapped);
    }
    // A Lab alternate clamps its L in place, but it does so in this local buffer and the caller's
    // components stay as they were.
    alternate_->GetRGB(mapped, rgb);
  }

 private:
  ColorSpaceMode mode_;
  int components_;
  std::unique_ptr<ZELColorSpace> alternate_;
  std::shared_ptr<const Function> tint_;
  std::array<std::pair<double, double>, 4> ranges_{{{0, 1}, {0, 1}, {0, 1}, {0, 1}}};
};

// Looks a single index up in a byte table whose entries hold one byte per base component, then
// lets the base space convert the result. The index is rounded, so 2.6 takes entry 3, and NaN or
// an infinity takes entry 0.
class IndexedSpace final : public ZELColorSpace {
 public:
  IndexedSpace(std::unique_ptr<ZELColorSpace> base, int hival, std::string table)
      : base_(std::move(base)), hival_(hival), table_(std::move(table)) {}
  std::unique_ptr<ZELColorSpace> Clone() const override {
    return std::make_unique<IndexedSpace>(base_->Clone(), hival_, table_);
  }
  ColorSpaceMode GetMode() const override { return ColorSpaceMode::kIndexed; }
  int GetNComps() const override { return 1; }
  void GetRGB(double* c, double* rgb) const override {
    const int n = std::min(base_->GetNComps(), kMaxColorComponents);
    // An index outside the table takes its nearest entry.
    const int index = std::clamp(static_cast<int>(std::isfinite(c[0]) ? c[0] + 0.5 : 0), 0, hival_);
    double looked[kMaxColorComponents] = {};
    double low[kMaxColorComponents] = {}, range[kMaxColorComponents] = {};
    base_->GetDefaultRanges(low, range);
    for (int j = 0; j < n; ++j) {
      // Entries lie one after another: with an RGB base, index 2 takes bytes 6, 7 and 8.
      const auto at = static_cast<std::size_t>(index * base_->GetNComps() + j);
      // The cast is needed because char may be signed, and a byte of 255 would then read as -1.
      const double byte = at < table_.size() ? static_cast<unsigned char>(table_[at]) : 0;
      // Stretches the byte over the base component's own range: for the a of a Lab base with
      // default range, 0 gives -100 and 255 gives 100.
      looked[j] = byte / 255.0 * range[j] + low[j];
    }
    base_->GetRGB(looked, rgb);
  }

 private:
  std::unique_ptr<ZELColorSpace> base_;
  int hival_;
  std::string table_;
};

// Has no components and answers with a fixed light grey, which stands for whatever the pattern
// would paint.
class PatternSpace final : public ZELColorSpace {
 public:
  std::unique_ptr<ZELColorSpace> Clone() const override { return std::make_unique<PatternSpace>(); }
  ColorSpaceMode GetMode() const override { return ColorSpaceMode::kPattern; }
  int GetNComps() const override { return 0; }
  void GetRGB(double*, double* rgb) const override { rgb[0] = rgb[1] = rgb[2] = 0.8; }
};

}  // namespace zel::pivra::content::colorspaces
