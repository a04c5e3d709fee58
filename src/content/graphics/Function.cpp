/*
 * Builds PDF functions from their objects and evaluates the identity, exponential and stitching
 * kinds. Function::Parse selects the kind by FunctionType and passes sampled and PostScript
 * functions to their own makers. The constructors here read Domain and Range first, since later
 * checks depend on the counts found there, and throw on malformed entries, so that Evaluate can
 * run without checks. A stitching function parses its parts through Function::Parse again with a
 * greater depth, which bounds the recursion.
 */
#include "content/graphics/Function.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/interpreter/ContentErrors.h"
#include "objects/Limits.h"

namespace zel::pivra::content {

using objects::limits::kMaxFunctionDepth;

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// Claims the full eight inputs and outputs because the name Identity tells no count. Evaluate
// copies all eight, so both arrays must have room for them whatever the caller uses.
class IdentityFunction final : public Function {
 public:
  IdentityFunction() {
    inputCount_ = outputCount_ = kMaxFunctionValues;
    for (auto& pair : domain_) pair = {0, 1};
  }
  std::unique_ptr<Function> Clone() const override { return std::make_unique<IdentityFunction>(*this); }
  void Evaluate(const double* in, double* out) const override { std::copy_n(in, kMaxFunctionValues, out); }
};

// Interpolates from C0 to C1 along x to the power N. With C0 = 0.2, C1 = 1, N = 2 and x = 0.5, the
// power is 0.25 and the result 0.2 + 0.25 * 0.8 = 0.4.
class ExponentialFunction final : public Function {
 public:
  explicit ExponentialFunction(const ZosHandle& dict) {
    ReadDomainAndRange(dict);
    if (inputCount_ != 1) throw Function::InvalidFunction("Exponential function with more than one input");
    // True once the number of outputs is fixed, by Range or else by the first coefficient array
    // read. Without Range, a C0 of three numbers sets three outputs and a C1 of four then throws.
    bool hasCount = rangeGiven_;
    // Filled over the full width before reading, so that when one array is missing the other can
    // still have several entries: a C1 of three alone ramps each output up from 0.
    c0_.fill(0);
    c1_.fill(1);
    ReadCoefficients(dict.Value("C0"), c0_, hasCount, "C0");
    ReadCoefficients(dict.Value("C1"), c1_, hasCount, "C1");
    exponent_ = FunctionNumber(dict.Value("N"), "Function has missing or invalid N");
    // ISO 32000-1, 7.10.3: C0 and C1 default to [0] and [1], one output.
    if (!hasCount) outputCount_ = 1;
  }
  std::unique_ptr<Function> Clone() const override { return std::make_unique<ExponentialFunction>(*this); }
  void Evaluate(const double* in, double* out) const override {
    const double x = ClipToDomain(0, in[0]);
    const double power = std::pow(x, exponent_);
    for (int j = 0; j < outputCount_; ++j) {
      const double value = c0_[j] + power * (c1_[j] - c0_[j]);
      // Without Range the stored limits are all zero, and clipping to them would turn every output
      // into 0.
      out[j] = rangeGiven_ ? ClipToRange(j, value) : value;
    }
  }

 private:
  void ReadCoefficients(const ZosHandle& array, std::array<double, kMaxFunctionValues>& values, bool& hasCount,
                        const char* key) {
    if (array.Type() != ZosObjType::kArray) return;
    // Entries past the eighth are dropped before the count is compared, which keeps the writes
    // inside the fixed arrays.
    const int count = static_cast<int>(std::min<std::size_t>(array.ElementCount(), kMaxFunctionValues));
    if (hasCount && count != outputCount_) {
      throw Function::InvalidFunction(std::string("Function's ") + key + " array is wrong length");
    }
    outputCount_ = count;
    hasCount = true;
    for (int j = 0; j < count; ++j) {
      values[j] = FunctionNumber(array.Element(static_cast<std::size_t>(j)),
                                 (std::string("Illegal value in function ") + key + " array").c_str());
    }
  }

  std::array<double, kMaxFunctionValues> c0_{};
  std::array<double, kMaxFunctionValues> c1_{};
  double exponent_ = 1;
};

// Splits its domain into k intervals and gives each to a part, after mapping the interval onto
// that part's Encode pair.
class StitchingFunction final : public Function {
 public:
  // NOLINTNEXTLINE(misc-no-recursion): kMaxFunctionDepth bounds it
  StitchingFunction(const ZosHandle& dict, int depth) {
    ReadDomainAndRange(dict);
    if (inputCount_ != 1) throw Function::InvalidFunction("Stitching function with more than one input");
    const ZosHandle functions = dict.Value("Functions");
    if (functions.Type() != ZosObjType::kArray) {
      throw Function::InvalidFunction("Missing 'Functions' entry in stitching function");
    }
    const std::size_t k = functions.ElementCount();
    for (std::size_t i = 0; i < k; ++i) {
      auto part = Function::Parse(functions.Element(i), depth + 1);
      // The object is left half built, which is why Function::Parse asks Valid() and discards it
      // before it can be evaluated.
      if (!part) return;  // unusable: valid_ stays false
      // All parts must agree with the first on the output count, as the caller sees one count for
      // the whole function.
      if (i > 0 && (part->InputCount() != 1 || part->OutputCount() != parts_[0]->OutputCount())) {
        throw Function::InvalidFunction("Incompatible subfunctions in stitching function");
      }
      parts_.push_back(std::shared_ptr<const Function>(std::move(part)));
    }
    const ZosHandle bounds = dict.Value("Bounds");
    // One is added to the left side because k - 1 would wrap round for an empty Functions array.
    // With k = 0 the test cannot pass, so the code below has at least one part.
    if (bounds.Type() != ZosObjType::kArray || bounds.ElementCount() + 1 != k) {
      throw Function::InvalidFunction("Missing or invalid 'Bounds' entry in stitching function");
    }
    // The domain's ends frame the inner bounds, giving k + 1 values: domain 0..1 with Bounds [0.5]
    // becomes 0, 0.5, 1, and part i covers bounds_[i] to bounds_[i + 1].
    bounds_.push_back(domain_[0][0]);
    for (std::size_t i = 0; i + 1 < k; ++i) {
      bounds_.push_back(FunctionNumber(bounds.Element(i), "Invalid type in 'Bounds' array in stitching function"));
    }
    bounds_.push_back(domain_[0][1]);
    const ZosHandle encode = dict.Value("Encode");
    if (encode.Type() != ZosObjType::kArray || encode.ElementCount() != 2 * k) {
      throw Function::InvalidFunction("Missing or invalid 'Encode' entry in stitching function");
    }
    for (std::size_t i = 0; i < 2 * k; ++i) {
      encode_.push_back(FunctionNumber(encode.Element(i), "Invalid type in 'Encode' array in stitching function"));
    }
    if (k > 0) outputCount_ = parts_[0]->OutputCount();
    valid_ = k > 0;
  }
  bool Valid() const { return valid_; }
  std::unique_ptr<Function> Clone() const override { return std::make_unique<StitchingFunction>(*this); }
  void Evaluate(const double* in, double* out) const override {
    const double x = ClipToDomain(0, in[0]);
    const std::size_t k = parts_.size();
    // Finds the last part whose lower bound is not above x. A value equal to an inner bound
    // belongs to the upper part, and the limit on i keeps the domain's end in the last one.
    std::size_t i = 0;
    while (i + 1 < k && !(x < bounds_[i + 1])) ++i;
    const double span = bounds_[i + 1] - bounds_[i];
    // Equal neighbouring bounds give an empty interval; t is then 0 and the division by zero is
    // avoided.
    const double t = span == 0 ? 0 : (x - bounds_[i]) / span;
    // With bounds 0, 0.5, 1 and Encode 1 0 for the second part, x = 0.6 gives t = 0.2 and an
    // encoded input of 0.8. The other seven values are zero, so a part that reads more than one
    // input stays inside the array.
    double mapped[kMaxFunctionValues] = {encode_[2 * i] + t * (encode_[2 * i + 1] - encode_[2 * i])};
    parts_[i]->Evaluate(mapped, out);
  }

 private:
  // Shared between clones: the parts never change once built.
  std::vector<std::shared_ptr<const Function>> parts_;
  std::vector<double> bounds_;
  std::vector<double> encode_;
  bool valid_ = false;
};

}  // namespace

double FunctionNumber(const ZosHandle& value, const char* detail) {
  if (!IsNumber(value)) throw Function::InvalidFunction(detail);
  return value.Number();
}

// Domain is required and Range optional. Without Range, outputCount_ stays 0 and the derived class
// has to set it.
void Function::ReadDomainAndRange(const ZosHandle& dict) {
  const ZosHandle domain = dict.Value("Domain");
  if (domain.Type() != ZosObjType::kArray) throw Function::InvalidFunction("Function is missing domain");
  // The limit is checked before the loop because the pairs go into fixed arrays of eight. The
  // halving ignores a last unpaired number, so five numbers count as two inputs.
  if (domain.ElementCount() / 2 > static_cast<std::size_t>(kMaxFunctionValues))
    throw Function::InvalidFunction("Functions with more than 8 inputs are unsupported");
  inputCount_ = static_cast<int>(domain.ElementCount() / 2);
  for (int i = 0; i < inputCount_; ++i) {
    for (int side = 0; side < 2; ++side) {
      domain_[i][side] = FunctionNumber(domain.Element(static_cast<std::size_t>(2 * i + side)),
                                        "Illegal value in function domain array");
    }
  }
  const ZosHandle range = dict.Value("Range");
  if (range.Type() != ZosObjType::kArray) return;
  rangeGiven_ = true;
  if (range.ElementCount() / 2 > static_cast<std::size_t>(kMaxFunctionValues))
    throw Function::InvalidFunction("Functions with more than 8 outputs are unsupported");
  outputCount_ = static_cast<int>(range.ElementCount() / 2);
  for (int j = 0; j < outputCount_; ++j) {
    for (int side = 0; side < 2; ++side) {
      range_[j][side] = FunctionNumber(range.Element(static_cast<std::size_t>(2 * j + side)),
                                       "Illegal value in function range array");
    }
  }
}

double Function::ClipToDomain(int i, double x) const {
  // The limits are ordered first because a file may give them reversed, such as [1 0], and
  // std::clamp is undefined when its lower bound is above the upper.
  return std::clamp(x, std::min(domain_[i][0], domain_[i][1]), std::max(domain_[i][0], domain_[i][1]));
}

double Function::ClipToRange(int j, double y) const {
  return std::clamp(y, std::min(range_[j][0], range_[j][1]), std::max(range_[j][0], range_[j][1]));
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxFunctionDepth bounds it
std::unique_ptr<Function> Function::Parse(const ZosHandle& object, int depth) {
  // Top-level calls start at depth 0 and each stitching level adds one, so a function that lists
  // itself as a part ends here.
  if (depth > kMaxFunctionDepth) throw Function::InvalidFunction("Functions nested too deeply");
  ZosHandle dict;
  switch (object.Type()) {
    case ZosObjType::kStream:
      dict = object.StreamDict();
      break;
    case ZosObjType::kDict:
      dict = object;
      break;
    case ZosObjType::kName:
      if (object.Name() == "Identity") return std::make_unique<IdentityFunction>();
      break;
    default:
      throw Function::InvalidFunction("Expected function dictionary or stream");
  }
  const ZosHandle type = dict.Value("FunctionType");
  if (type.Type() != ZosObjType::kInteger) throw Function::InvalidFunction("Function type is missing or wrong type");
  switch (type.Integer()) {
    case 0:
      // Both handles are passed on: dict for the entries, and the object itself, which may be a
      // plain dictionary as nothing here insists on a stream.
      return MakeSampledFunction(object, dict);
    case 2:
      return std::make_unique<ExponentialFunction>(dict);
    case 3: {
      auto stitching = std::make_unique<StitchingFunction>(dict, depth);
      // The null travels outwards: an enclosing stitching function becomes unusable as well, and a
      // colour space with this tint is given up.
      if (!stitching->Valid()) return nullptr;
      return stitching;
    }
    case 4:
      return MakePostScriptFunction(object, dict);
    default:
      throw Function::InvalidFunction("Unimplemented function type: " + std::to_string(type.Integer()));
  }
}

}  // namespace zel::pivra::content
