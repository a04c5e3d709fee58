// Type 0 functions (ISO 32000-1, 7.10.2): a grid of samples, interpolated multilinearly.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/graphics/Function.h"
#include "content/interpreter/ContentErrors.h"
#include "objects/Limits.h"

namespace zel::pivra::content {

using objects::limits::kMaxFunctionSamples;

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// The samples are unpacked once, in the constructor, into numbers from 0 to 1. Evaluate maps each
// input to a grid position, blends the surrounding samples and stretches the result to the decode
// range.
class SampledFunction final : public Function {
 public:
  SampledFunction(const ZosHandle& stream, const ZosHandle& dict) {
    ReadDomainAndRange(dict);
    if (!rangeGiven_) throw Function::InvalidFunction("Type 0 function is missing range");
    if (stream.Type() != ZosObjType::kStream) throw Function::InvalidFunction("Type 0 function isn't a stream");
    const ZosHandle size = dict.Value("Size");
    // One grid size is needed for each input, so the domain must have been read before this check.
    if (size.Type() != ZosObjType::kArray || size.ElementCount() != static_cast<std::size_t>(inputCount_)) {
      throw Function::InvalidFunction("Function has missing or invalid size array");
    }
    // The product is kept as a double so that large sizes can't overflow before the limit is
    // tested. It must be tested before ReadSamples, which reserves that many entries.
    double count = outputCount_;
    for (int i = 0; i < inputCount_; ++i) {
      const ZosHandle value = size.Element(static_cast<std::size_t>(i));
      if (value.Type() != ZosObjType::kInteger || value.Integer() < 1) {
        throw Function::InvalidFunction("Illegal value in function size array");
      }
      grid_[i] = value.Integer();
      count *= grid_[i];
    }
    if (count > kMaxFunctionSamples) throw Function::InvalidFunction("Function has too many samples");
    const ZosHandle bits = dict.Value("BitsPerSample");
    if (bits.Type() != ZosObjType::kInteger || bits.Integer() < 1 || bits.Integer() > 32) {
      throw Function::InvalidFunction("Function has missing or invalid BitsPerSample");
    }
    // Without a usable Encode array, the domain is spread over the whole grid: a size of 5 gives 0
    // to 4.
    ReadPairs(dict.Value("Encode"), inputCount_, encode_, "Illegal value in function encode array", [&](int i) {
      return std::array<double, 2>{0, static_cast<double>(grid_[i] - 1)};
    });
    // The default decoding is the output's range, so a sample of all one bits gives the upper
    // bound.
    ReadPairs(dict.Value("Decode"), outputCount_, decode_, "Illegal value in function decode array",
              [&](int j) { return range_[j]; });
    ReadSamples(stream.StreamData(), bits.Integer(), static_cast<std::size_t>(count));
  }
  std::unique_ptr<Function> Clone() const override { return std::make_unique<SampledFunction>(*this); }

  void Evaluate(const double* in, double* out) const override {
    int low[kMaxFunctionValues];
    int high[kMaxFunctionValues];
    double fraction[kMaxFunctionValues];
    for (int i = 0; i < inputCount_; ++i) {
      // A domain of zero width would divide by zero; its input takes the start of the encode
      // interval instead.
      const double span = domain_[i][1] - domain_[i][0];
      double x =
          span == 0 ? encode_[i][0] : (in[i] - domain_[i][0]) / span * (encode_[i][1] - encode_[i][0]) + encode_[i][0];
      // The clamp keeps the position on the grid even when the input or the encode array points
      // outside it, and a position that isn't finite becomes 0. At 2.25 the neighbours are 2 and 3
      // and the fraction is 0.25; at a whole position both neighbours coincide.
      x = std::clamp(std::isfinite(x) ? x : 0.0, 0.0, static_cast<double>(grid_[i] - 1));
      low[i] = static_cast<int>(std::floor(x));
      high[i] = static_cast<int>(std::ceil(x));
      fraction[i] = x - low[i];
    }
    // Each input has a lower and an upper neighbour, so n inputs have 2^n surrounding grid points.
    // Bit i of a corner's number selects the upper one for input i.
    const int corners = 1 << inputCount_;
    std::vector<double> values(static_cast<std::size_t>(corners));
    for (int j = 0; j < outputCount_; ++j) {
      for (int corner = 0; corner < corners; ++corner) {
        std::size_t index = 0;
        // Going from the last input to the first makes the first one vary fastest in the sample
        // order. On a 3 by 4 grid, position (2, 1) has the index 1 * 3 + 2 = 5.
        for (int i = inputCount_ - 1; i >= 0; --i) {
          // inputCount_ is at most kMaxFunctionValues, so the shift stays inside an int.
          // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
          const bool upper = ((corner >> i) & 1) != 0;
          index = index * static_cast<std::size_t>(grid_[i]) + static_cast<std::size_t>(upper ? high[i] : low[i]);
        }
        // The outputs of one grid point lie next to each other, so the point's index is scaled by
        // their number.
        const std::size_t at = index * static_cast<std::size_t>(outputCount_) + static_cast<std::size_t>(j);
        values[static_cast<std::size_t>(corner)] = at < samples_.size() ? samples_[at] : 0;
      }
      // Removes one input per pass by blending neighbouring pairs, which differ only in bit i of
      // the original corner number. With two inputs, four values become two and then one. Writing
      // in place works because entry t is written no earlier than the pair 2t and 2t + 1 is read.
      for (int i = 0, width = corners; i < inputCount_; ++i, width /= 2) {
        for (std::size_t t = 0; t < static_cast<std::size_t>(width / 2); ++t) {
          values[t] = (1 - fraction[i]) * values[2 * t] + fraction[i] * values[2 * t + 1];
        }
      }
      out[j] = ClipToRange(j, values[0] * (decode_[j][1] - decode_[j][0]) + decode_[j][0]);
    }
  }

 private:
  template <class Default>
  void ReadPairs(const ZosHandle& array, int count, std::array<std::array<double, 2>, kMaxFunctionValues>& pairs,
                 const char* detail, Default fallback) {
    // An absent array and one of the wrong length are treated alike: every pair takes its default.
    // With the right length, each element goes through FunctionNumber.
    const bool given =
        array.Type() == ZosObjType::kArray && array.ElementCount() == static_cast<std::size_t>(2 * count);
    for (int i = 0; i < count; ++i) {
      pairs[i] = given
                     ? std::array<double, 2>{FunctionNumber(array.Element(static_cast<std::size_t>(2 * i)), detail),
                                             FunctionNumber(array.Element(static_cast<std::size_t>(2 * i + 1)), detail)}
                     : fallback(i);
    }
  }

  // Samples follow each other without padding, highest bit first, and may straddle bytes. At 12
  // bits, the bytes AB CD EF hold ABC and DEF: the first sample loads two bytes and leaves four
  // bits, the second adds one byte.
  void ReadSamples(const std::string& data, int bits, std::size_t count) {
    // The divisor is the largest sample value, 255 for 8 bits, so that it maps to 1.
    const double scale = 1.0 / (std::ldexp(1.0, bits) - 1);
    samples_.reserve(count);
    std::uint64_t buffer = 0;
    int held = 0;
    std::size_t next = 0;
    for (std::size_t s = 0; s < count; ++s) {
      while (held < bits) {
        // Missing bytes read as 0: a short stream gives dark samples rather than a failure.
        buffer = (buffer << 8) | (next < data.size() ? static_cast<unsigned char>(data[next]) : 0u);
        ++next;
        held += 8;
      }
      // At most 39 bits are held, which fits the 64-bit buffer. Bits already used stay above them
      // until they are shifted out, so the mask is needed to remove them.
      const std::uint64_t value = (buffer >> (held - bits)) & ((std::uint64_t{1} << bits) - 1);
      held -= bits;
      samples_.push_back(static_cast<double>(value) * scale);
    }
  }

  std::array<int, kMaxFunctionValues> grid_{};
  std::array<std::array<double, 2>, kMaxFunctionValues> encode_{};
  std::array<std::array<double, 2>, kMaxFunctionValues> decode_{};
  std::vector<double> samples_;
};

}  // namespace

std::unique_ptr<Function> MakeSampledFunction(const ZosHandle& stream, const ZosHandle& dict) {
  return std::make_unique<SampledFunction>(stream, dict);
}

}  // namespace zel::pivra::content
