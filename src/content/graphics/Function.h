// PDF functions (ISO 32000-1, 7.10): sampled, exponential, stitching and PostScript calculator functions,
// which give Separation and DeviceN colours their alternate components.
#pragma once

#include <array>
#include <memory>

#include "content/interpreter/ContentErrors.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

inline constexpr int kMaxFunctionValues = 8;

class Function {
 public:
  using Exception = ZELAreaException<Function>;
  class InvalidFunction : public ZELDetailedException<"Invalid Function: ", Exception> {
   public:
    using ZELDetailedException::ZELDetailedException;
  };

  virtual ~Function() = default;
  virtual std::unique_ptr<Function> Clone() const = 0;
  // Reads inputCount values of in, writes outputCount values of out.
  virtual void Evaluate(const double* in, double* out) const = 0;

  int InputCount() const { return inputCount_; }
  int OutputCount() const { return outputCount_; }

  // The function of a name ("Identity"), dictionary or stream; null when it is built but unusable. Throws
  // Function::InvalidFunction for a malformed one.
  static std::unique_ptr<Function> Parse(const objects::ZosHandle& object, int depth = 0);

 protected:
  void ReadDomainAndRange(const objects::ZosHandle& dict);
  double ClipToDomain(int i, double x) const;
  double ClipToRange(int j, double y) const;

  int inputCount_ = 0;
  int outputCount_ = 0;
  std::array<std::array<double, 2>, kMaxFunctionValues> domain_{};
  std::array<std::array<double, 2>, kMaxFunctionValues> range_{};
  bool rangeGiven_ = false;
};

// The number of an integer or real; throws InvalidFunction with the detail for any other value.
double FunctionNumber(const objects::ZosHandle& value, const char* detail);

std::unique_ptr<Function> MakeSampledFunction(const objects::ZosHandle& stream, const objects::ZosHandle& dict);
std::unique_ptr<Function> MakePostScriptFunction(const objects::ZosHandle& stream, const objects::ZosHandle& dict);

}  // namespace zel::pivra::content
