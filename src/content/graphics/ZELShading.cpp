/*
 * Turns shading and pattern dictionaries into the structures the painting code works with, and
 * computes a shading's colours. ParseShadingPattern unwraps a pattern and hands its Shading entry
 * to ZELShading::Parse, which reads the common entries, then the geometry of the type, then the
 * functions. Malformed required entries throw, whereas some optional ones fall back to defaults.
 * GetColor uses the functions gathered during parsing.
 */
#include "content/graphics/ZELShading.h"

#include <algorithm>
#include <string>

#include "content/interpreter/ContentErrors.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// Starts from the identity matrix, which stays when the entry is absent or doesn't have six
// elements. Within a matrix of six, an element that isn't a number keeps its identity value.
ZELMatrix ReadMatrix(const ZosHandle& dict) {
  const ZosHandle entry = dict.Value("Matrix");
  double m[6] = {1, 0, 0, 1, 0, 0};
  if (entry.Type() == ZosObjType::kArray && entry.ElementCount() == 6) {
    for (std::size_t i = 0; i < 6; ++i) {
      if (IsNumber(entry.Element(i))) m[i] = entry.Element(i).Number();
    }
  }
  return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

// False when a function is unusable; eight is the most a shading holds.
bool ReadFunctions(const ZosHandle& dict, ZELShading& shading) {
  const ZosHandle entry = dict.Value("Function");
  // GetColor evaluates into a buffer of kMaxFunctionValues and offsets the output by the
  // function's index, so the number of functions is limited here.
  if (entry.Type() == ZosObjType::kArray && entry.ElementCount() > kMaxFunctionValues)
    throw ZELShading::InvalidShading("Invalid Function array in shading dictionary");
  // The entry may be an array of functions or a single one, which is handled as a list of one.
  const std::size_t count = entry.Type() == ZosObjType::kArray ? entry.ElementCount() : 1;
  for (std::size_t i = 0; i < count; ++i) {
    auto function = Function::Parse(entry.Type() == ZosObjType::kArray ? entry.Element(i) : entry);
    // One unusable function gives up the whole shading, as the later ones would otherwise move to
    // the wrong components.
    if (!function) return false;
    shading.functions.push_back(std::move(function));
  }
  return true;
}

// Both flags stay false unless the array has exactly two elements, and an element that isn't a
// boolean counts as false.
void ReadExtend(const ZosHandle& dict, ZELShading& shading) {
  const ZosHandle extend = dict.Value("Extend");
  if (extend.Type() != ZosObjType::kArray || extend.ElementCount() != 2) return;
  shading.extend0 = extend.Element(0).Type() == ZosObjType::kBoolean && extend.Element(0).Boolean();
  shading.extend1 = extend.Element(1).Type() == ZosObjType::kBoolean && extend.Element(1).Boolean();
}

void ReadCommon(const ZosHandle& dict, ZELShading& shading) {
  const ZosHandle space = dict.Value("ColorSpace");
  // A space given by name is passed as that name; for anything else the name is empty. The object
  // itself is handed over in both cases.
  shading.colorSpace = ZELColorSpace::Parse(space.Type() == ZosObjType::kName ? space.Name() : std::string(), space);
  if (!shading.colorSpace) throw ZELShading::InvalidShading("Bad color space in shading dictionary");
  const int components = shading.colorSpace->GetNComps();
  // The background below is written into an array of kMaxColorComponents, so this has to be
  // checked before the loop runs.
  if (components > kMaxColorComponents) throw ZELShading::InvalidShading("Bad color space in shading dictionary");
  const ZosHandle background = dict.Value("Background");
  if (background.Type() == ZosObjType::kArray) {
    // The background needs one number for each component of the colour space, which is why the
    // space is read first.
    if (background.ElementCount() != static_cast<std::size_t>(components))
      throw ZELShading::InvalidShading("Bad Background in shading dictionary");
    shading.hasBackground = true;
    for (int i = 0; i < components; ++i)
      shading.background[static_cast<std::size_t>(i)] = background.Element(i).Number();
  }
  const ZosHandle bbox = dict.Value("BBox");
  if (bbox.Type() == ZosObjType::kArray) {
    if (bbox.ElementCount() != 4) throw ZELShading::InvalidShading("Bad BBox in shading dictionary");
    shading.hasBBox = true;
    for (std::size_t i = 0; i < 4; ++i) shading.bbox[i] = bbox.Element(i).Number();
  }
}

// A tiling pattern (ISO 32000-1, 8.7.3.1) paints nothing into the layout, but one that lacks a required
// entry is refused as the page's other malformed resources are.
void CheckTilingPattern(const ZosHandle& dict) {
  if (dict.Value("PaintType").Type() != ZosObjType::kInteger)
    throw ZELPattern::InvalidPattern("Invalid or missing PaintType in pattern");
  if (dict.Value("TilingType").Type() != ZosObjType::kInteger)
    throw ZELPattern::InvalidPattern("Invalid or missing TilingType in pattern");
  const ZosHandle bbox = dict.Value("BBox");
  if (bbox.Type() != ZosObjType::kArray || bbox.ElementCount() != 4)
    throw ZELPattern::InvalidPattern("Invalid or missing BBox in pattern");
  if (!IsNumber(dict.Value("XStep"))) throw ZELPattern::InvalidPattern("Invalid or missing XStep in pattern");
  if (!IsNumber(dict.Value("YStep"))) throw ZELPattern::InvalidPattern("Invalid or missing YStep in pattern");
  if (dict.Value("Resources").Type() != ZosObjType::kDict)
    throw ZELPattern::InvalidPattern("Invalid or missing Resources in pattern");
}

}  // namespace

void ZELShading::GetColor(const double* in, double* out) const {
  double values[kMaxFunctionValues] = {};
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const Function& function = *functions[i];
    // The second parameter exists only for function-based shadings. The others pass just t, so
    // in[1] must not be read for them.
    double input[kMaxFunctionValues] = {in[0], type == ShadingType::kFunction ? in[1] : 0};
    function.Evaluate(input, values);
    // The room left shrinks with the function's index, which keeps the copy inside the components.
    // Three functions with one output each fill out[0], out[1] and out[2], just as a single
    // function with three outputs does.
    const int room = kMaxColorComponents - static_cast<int>(i);
    const int count = std::min(function.OutputCount(), room);
    std::copy_n(values, std::max(count, 0), out + i);
  }
}

std::unique_ptr<ZELShading> ZELShading::Parse(const ZosHandle& object) {
  // A mesh shading is a stream, so it ends here with null rather than with an exception.
  if (object.Type() != ZosObjType::kDict) return nullptr;
  const ZosHandle typeEntry = object.Value("ShadingType");
  if (typeEntry.Type() == ZosObjType::kNone)
    throw ZELShading::InvalidShading("Invalid ShadingType in shading dictionary");
  const auto typeValue = typeEntry.Integer();
  auto shading = std::make_unique<ZELShading>();
  ReadCommon(object, *shading);
  // An axial shading has two points, four numbers; a radial one has two circles of three numbers
  // each. Type 1 doesn't use the count.
  const std::size_t coordCount = typeValue == 2 ? 4 : 6;
  switch (typeValue) {
    case 1: {
      shading->type = ShadingType::kFunction;
      const ZosHandle domain = object.Value("Domain");
      // An absent domain or one of the wrong length leaves the unit square, and an element that
      // isn't a number keeps its own default.
      if (domain.Type() == ZosObjType::kArray && domain.ElementCount() == 4) {
        for (std::size_t i = 0; i < 4; ++i) {
          if (IsNumber(domain.Element(i))) shading->domain[i] = domain.Element(i).Number();
        }
      }
      shading->matrix = ReadMatrix(object);
      break;
    }
    case 2:
    case 3: {
      shading->type = typeValue == 2 ? ShadingType::kAxial : ShadingType::kRadial;
      const ZosHandle coords = object.Value("Coords");
      // Coords has no default: without the exact count the geometry is undefined, so it throws,
      // unlike Domain and Extend below.
      if (coords.Type() != ZosObjType::kArray || coords.ElementCount() != coordCount)
        throw ZELShading::InvalidShading("Missing or invalid Coords in shading dictionary");
      for (std::size_t i = 0; i < coordCount; ++i) shading->coords[i] = coords.Element(i).Number();
      const ZosHandle domain = object.Value("Domain");
      if (domain.Type() == ZosObjType::kArray && domain.ElementCount() == 2) {
        shading->t0 = domain.Element(0).Number();
        shading->t1 = domain.Element(1).Number();
      }
      ReadExtend(object, *shading);
      break;
    }
    default:
      // The mesh types end here too when they are given as plain dictionaries.
      throw ZELShading::InvalidShading("Unimplemented shading type " + std::to_string(typeValue));
  }
  // The functions are read last, so a malformed entry elsewhere throws before an unusable function
  // can turn the result into null.
  if (!ReadFunctions(object, *shading)) return nullptr;
  return shading;
}

// The shading pointer tells the caller whether there is anything to paint. It stays null for
// objects that aren't shading patterns, and also when Parse returns null.
ZELShadingPattern ParseShadingPattern(const ZosHandle& object) {
  ZELShadingPattern pattern;
  ZosHandle dict = object.Type() == ZosObjType::kStream ? object.StreamDict() : object;
  if (dict.Type() != ZosObjType::kDict) return pattern;
  const ZosHandle type = dict.Value("PatternType");
  if (type.Type() != ZosObjType::kInteger) return pattern;
  // A tiling pattern is a stream; one given as a plain dictionary is no pattern.
  if (type.Integer() == 1 && object.Type() == ZosObjType::kStream) CheckTilingPattern(dict);
  if (type.Integer() != 2) return pattern;
  pattern.shading = ZELShading::Parse(dict.Value("Shading"));
  // This is the pattern's own matrix. A function-based shading has another one in its dictionary,
  // which Parse stores in the shading, so the two must be kept apart.
  pattern.matrix = ReadMatrix(dict);
  return pattern;
}

}  // namespace zel::pivra::content
