/*
 * Turns a PDF colour-space name or array into a ZELColorSpace object and holds the CMYK to RGB
 * conversion. ZELColorSpace::Parse settles the device names and Pattern itself and takes other
 * descriptions from the resources to ParseDescription, which picks a parser by family name.
 * Families built on another space come back through ParseInner, and the depth passed along grows
 * at each step, so self-referring descriptions end in an exception. Malformed input throws
 * InvalidColorSpace, while null means that nothing was described or that a tint function is
 * unusable.
 */
#include "content/graphics/ColorSpace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/graphics/ColorSpaceFamilies.h"
#include "content/graphics/Function.h"
#include "content/interpreter/ContentErrors.h"
#include "objects/Limits.h"

namespace zel::pivra::content {

using objects::limits::kMaxColorSpaceDepth;

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// The most entries an Indexed table may have (ISO 32000-1, 8.6.6.3).
constexpr int kMaxIndexedHival = 255;

using namespace colorspaces;

// Declared ahead because ParseInner and the family parsers call it while it calls them.
std::unique_ptr<ZELColorSpace> ParseDescription(const ZosHandle& description, int depth);

// A space named inside another description: a name or an array.
// NOLINTNEXTLINE(misc-no-recursion): kMaxColorSpaceDepth bounds it
std::unique_ptr<ZELColorSpace> ParseInner(const ZosHandle& value, int depth) {
  // The name is parsed with empty resources, so just the device families and Pattern resolve here;
  // another name gives null, which the callers turn into an error or, for ICCBased, into a
  // default.
  if (value.Type() == ZosObjType::kName) return ZELColorSpace::Parse(value.Name(), {}, depth + 1);
  return ParseDescription(value, depth + 1);
}

// Keeps two failures apart: a null function sets unusable and makes ParseTinted give up the whole
// space, while one that throws leaves unusable false and the space is built without a tint.
std::shared_ptr<const Function> ParseTint(const ZosHandle& value, bool& unusable) {
  try {
    std::unique_ptr<Function> function = Function::Parse(value);
    if (!function) unusable = true;
    return function;
  } catch (const ZELException&) {
    return nullptr;  // the components then go to the alternate space as they are
  }
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxColorSpaceDepth bounds it
std::unique_ptr<ZELColorSpace> ParseIndexed(const ZosHandle& d, int depth) {
  if (d.ElementCount() != 4) throw ZELColorSpace::InvalidColorSpace("Bad Indexed color space");
  auto base = ParseInner(d.Element(1), depth);
  if (!base) throw ZELColorSpace::InvalidColorSpace("Bad Indexed color space (base color space)");
  const ZosHandle hival = d.Element(2);
  if (hival.Type() != ZosObjType::kInteger) throw ZELColorSpace::InvalidColorSpace("Bad Indexed color space (hival)");
  // An hival out of range is pulled in, not refused: 300 becomes 255 and -1 becomes 0, so the
  // table has at least one entry.
  const int high = std::clamp(hival.Integer(), 0, kMaxIndexedHival);
  const ZosHandle lookup = d.Element(3);
  std::string table;
  // One byte per base component for each index from 0 to high: an RGB base with hival 255 needs 3
  // * 256 = 768 bytes. This must be worked out before base is moved away below.
  const std::size_t needed = static_cast<std::size_t>(base->GetNComps()) * static_cast<std::size_t>(high + 1);
  if (lookup.Type() == ZosObjType::kStream) {
    table = lookup.StreamData();
    if (table.size() < needed) {
      throw ZELColorSpace::InvalidColorSpace("Bad Indexed color space (lookup table stream too short)");
    }
  } else if (lookup.Type() == ZosObjType::kString) {
    table = lookup.StringData();
    if (table.size() < needed) {
      throw ZELColorSpace::InvalidColorSpace("Bad Indexed color space (lookup table string too short)");
    }
  } else {
    throw ZELColorSpace::InvalidColorSpace("Bad Indexed color space (lookup table)");
  }
  // Bytes past the last entry are dropped; the size checks above mean that this never pads the
  // table.
  table.resize(needed);
  return std::make_unique<IndexedSpace>(std::move(base), high, std::move(table));
}

// [/Pattern] or [/Pattern underlying] (ISO 32000-1, 8.6.6.2). The underlying space only colours uncoloured
// tiling patterns, which nothing here paints, so it is checked and not kept.
// NOLINTNEXTLINE(misc-no-recursion): kMaxColorSpaceDepth bounds it
std::unique_ptr<ZELColorSpace> ParsePattern(const ZosHandle& d, int depth) {
  const std::size_t count = d.ElementCount();
  if (count != 1 && count != 2) throw ZELColorSpace::InvalidColorSpace("Bad Pattern color space");
  // A null from ParseInner, such as for a name that is no device family, is as much an error here
  // as a malformed array.
  if (count == 2 && !ParseInner(d.Element(1), depth)) {
    throw ZELColorSpace::InvalidColorSpace("Bad Pattern color space (underlying color space)");
  }
  return std::make_unique<PatternSpace>();
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxColorSpaceDepth bounds it
std::unique_ptr<ZELColorSpace> ParseTinted(const ZosHandle& d, ColorSpaceMode mode, int depth) {
  const bool separation = mode == ColorSpaceMode::kSeparation;
  const std::size_t count = d.ElementCount();
  // DeviceN may carry a fifth element, its attributes, which is accepted but not read; Separation
  // must have exactly four.
  if (separation ? count != 4 : (count != 4 && count != 5)) {
    throw ZELColorSpace::InvalidColorSpace(separation ? "Bad Separation color space" : "Bad DeviceN color space");
  }
  int components = 1;
  if (separation) {
    if (d.Element(1).Type() != ZosObjType::kName)
      throw ZELColorSpace::InvalidColorSpace("Bad Separation color space (name)");
  } else {
    const ZosHandle names = d.Element(1);
    // An empty list of names is refused, so a DeviceN space has at least one component. The loop
    // below stops at the first element that is not a name.
    bool allNames = names.Type() == ZosObjType::kArray && names.ElementCount() > 0;
    for (std::size_t i = 0; allNames && i < names.ElementCount(); ++i) {
      allNames = names.Element(i).Type() == ZosObjType::kName;
    }
    if (!allNames) throw ZELColorSpace::InvalidColorSpace("Bad DeviceN color space (names)");
    // Capped to the size of the buffers that GetRGB fills: twelve names still give eight
    // components.
    components = static_cast<int>(std::min<std::size_t>(names.ElementCount(), kMaxColorComponents));
  }
  auto alternate = ParseInner(d.Element(2), depth);
  if (!alternate) {
    throw ZELColorSpace::InvalidColorSpace(separation ? "Bad Separation color space (alternate color space)"
                                                      : "Bad DeviceN color space (alternate color space)");
  }
  bool unusable = false;
  auto tint = ParseTint(d.Element(3), unusable);
  // Tested after the alternate space, so a bad alternate throws even when the tint function is
  // unusable too.
  if (unusable) return nullptr;
  return std::make_unique<AlternateSpace>(mode, components, std::move(alternate), std::move(tint));
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxColorSpaceDepth bounds it
std::unique_ptr<ZELColorSpace> ParseIcc(const ZosHandle& d, int depth) {
  // The profile data in the stream is not read; the colours come from the Alternate space or from
  // one chosen by N.
  const ZosHandle stream = d.Element(1);
  if (stream.Type() != ZosObjType::kStream) throw ZELColorSpace::InvalidColorSpace("Bad ICCBased color space (stream)");
  const ZosHandle dict = stream.StreamDict();
  const ZosHandle n = dict.Value("N");
  if (n.Type() != ZosObjType::kInteger) throw ZELColorSpace::InvalidColorSpace("Bad ICCBased color space (N)");
  std::unique_ptr<ZELColorSpace> alternate;
  if (dict.HasKey("Alternate")) alternate = ParseInner(dict.Value("Alternate"), depth);
  // Reached with null when Alternate is absent or names a space that ParseInner cannot resolve.
  // The component count then picks a device space, so N = 3 gives RGB, and a count without a
  // device space throws.
  if (!alternate) {
    switch (n.Integer()) {
      case 1:
        alternate = std::make_unique<GraySpace>();
        break;
      case 3:
        alternate = std::make_unique<RgbSpace>();
        break;
      case 4:
        alternate = std::make_unique<CmykSpace>();
        break;
      default:
        throw ZELColorSpace::InvalidColorSpace("Bad ICCBased color space - invalid N");
    }
  }
  // The clamp matters just when an Alternate was given, as the switch above lets only 1, 3 and 4
  // through: N = 12 then becomes 8.
  const int components = std::clamp(n.Integer(), 1, kMaxColorComponents);
  auto space = std::make_unique<AlternateSpace>(ColorSpaceMode::kICCBased, components, std::move(alternate), nullptr);
  space->SetRanges(dict.Value("Range"));
  return space;
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxColorSpaceDepth bounds it
std::unique_ptr<ZELColorSpace> ParseDescription(const ZosHandle& d, int depth) {
  // Checked before anything is read, since every nested description passes through here.
  if (depth > kMaxColorSpaceDepth) throw ZELColorSpace::InvalidColorSpace("nested too deeply");
  // A family without parameters may stand as a bare name or as the first element of an array, so
  // /DeviceRGB and [/DeviceRGB] give the same space.
  const ZosHandle family = d.Type() == ZosObjType::kArray ? d.Element(0) : d;
  if (family.Type() != ZosObjType::kName) return nullptr;
  const std::string name = family.Name();
  if (name == "DeviceGray" || name == "G") return std::make_unique<GraySpace>();
  if (name == "DeviceRGB" || name == "RGB") return std::make_unique<RgbSpace>();
  if (name == "DeviceCMYK" || name == "CMYK") return std::make_unique<CmykSpace>();
  // A bare name Pattern is the Pattern space without underlying space (ISO 32000-1, 8.6.6.2).
  if (name == "Pattern") {
    if (d.Type() == ZosObjType::kArray) return ParsePattern(d, depth);
    return std::make_unique<PatternSpace>();
  }
  if (name == "CalGray" || name == "CalRGB" || name == "Lab") {
    const ZosHandle dict = d.Element(1);
    if (dict.Type() != ZosObjType::kDict) throw ZELColorSpace::InvalidColorSpace("Bad " + name + " color space");
    // The calibration entries of CalGray and CalRGB are not read: both convert like their device
    // counterparts, and just the mode differs. Lab does use its dictionary.
    if (name == "CalGray") return std::make_unique<CalGraySpace>();
    if (name == "CalRGB") return std::make_unique<CalRgbSpace>();
    return std::make_unique<LabSpace>(dict);
  }
  if (name == "ICCBased") return ParseIcc(d, depth);
  if (name == "Indexed" || name == "I") return ParseIndexed(d, depth);
  if (name == "Separation") return ParseTinted(d, ColorSpaceMode::kSeparation, depth);
  if (name == "DeviceN") return ParseTinted(d, ColorSpaceMode::kDeviceN, depth);
  throw ZELColorSpace::InvalidColorSpace(name);
}

}  // namespace

void CmykToRgb(const double* cmyk, double* rgb) {
  const double c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
  // With black ink alone the result is an exact grey: k = 0.3 gives 0.7 in all three channels,
  // where the weighted sum below would give about 0.69 for red.
  if (c + m + y <= 0) {
    rgb[0] = 1 - Clip(c + k);
    rgb[1] = 1 - Clip(m + k);
    rgb[2] = 1 - Clip(y + k);
    return;
  }
  // Black is added to each ink first, which reduces four inks to three coordinates in 0..1. Clip
  // also turns a NaN, which fails the test above, into 0.
  const double r1 = Clip(c + k), r2 = Clip(m + k), r3 = Clip(y + k);
  // The weight of one corner of the cyan, magenta, yellow cube, where 1 means full ink. The eight
  // weights add up to 1, so this is trilinear interpolation.
  const auto x = [&](int a, int b, int cc) { return (a ? r1 : 1 - r1) * (b ? r2 : 1 - r2) * (cc ? r3 : 1 - r3); };
  // Each factor is the channel's value at that corner, and a corner left out counts as 0. Pure
  // cyan has weight 1 at (1, 0, 0) and gives 0, 0.6196, 0.7804; full ink on all three appears in
  // no sum and gives black.
  rgb[0] = Clip(x(0, 0, 0) + 0.9137 * x(0, 1, 0) + 0.9961 * x(0, 0, 1) + 0.9882 * x(0, 1, 1));
  rgb[1] = Clip(x(0, 0, 0) + 0.6196 * x(1, 0, 0) + x(0, 0, 1) + 0.5176 * x(1, 0, 1));
  rgb[2] = Clip(x(0, 0, 0) + 0.7804 * x(1, 0, 0) + 0.5412 * x(0, 1, 0) + 0.0667 * x(0, 1, 1) + 0.2118 * x(1, 0, 1) +
                0.4863 * x(1, 1, 0));
}

std::unique_ptr<ZELColorSpace> ZELColorSpace::DeviceGray() { return std::make_unique<GraySpace>(); }
std::unique_ptr<ZELColorSpace> ZELColorSpace::DeviceRGB() { return std::make_unique<RgbSpace>(); }
std::unique_ptr<ZELColorSpace> ZELColorSpace::DeviceCMYK() { return std::make_unique<CmykSpace>(); }

// NOLINTNEXTLINE(misc-no-recursion): kMaxColorSpaceDepth bounds it
std::unique_ptr<ZELColorSpace> ZELColorSpace::Parse(std::string_view name, const ZosHandle& resources, int depth) {
  // Tested before the resources, so a resource called G or DeviceRGB cannot replace the built-in
  // space.
  if (name == "DeviceGray" || name == "G") return DeviceGray();
  if (name == "DeviceRGB" || name == "RGB") return DeviceRGB();
  if (name == "DeviceCMYK" || name == "CMYK") return DeviceCMYK();
  if (name == "Pattern") return std::make_unique<PatternSpace>();
  ZosHandle description;
  if (resources.Type() == ZosObjType::kDict) {
    description = resources.Value(name);
  } else if (resources.Type() == ZosObjType::kArray) {
    // An array is the description itself, and the name plays no part in the lookup.
    description = resources;
  }
  if (description.IsEmpty()) return nullptr;
  // A resource whose value is a name is read as a family and not looked up again, so two resources
  // naming each other cannot loop.
  return ParseDescription(description, depth + 1);
}

}  // namespace zel::pivra::content
