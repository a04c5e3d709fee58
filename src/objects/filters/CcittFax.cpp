// ISO 32000-1, 7.4.6: ITU-T T.4 (K = 0 one-dimensional, K > 0 mixed) and T.6 (K < 0) fax data. A line is
// held as the positions where its colour changes, starting white; a two-dimensional line is coded against
// the line before it (the reference line).
#include <algorithm>
#include <vector>

#include "objects/filters/BitReader.h"
#include "objects/filters/BoundedOutput.h"
#include "objects/filters/CcittCodes.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {

namespace {

using ccitt::Decoded;
using ccitt::Mode;

// Wider lines are refused: fax encoders keep change positions in 16 bits, and the bound keeps the memory
// of a line small.
constexpr long kMaxColumns = 32767;
// End of facsimile block: two end-of-line codes (T.6); return to control: six (T.4).
constexpr int kEndOfLinesInReturnToControl = 6;

enum Color { kWhite = 0, kBlack = 1 };

class FaxDecoder {
 public:
  FaxDecoder(std::string_view input, const FilterParams& params, std::size_t limit)
      : bits_(input), params_(params), columns_(static_cast<int>(params.faxColumns)), output_(limit) {}

  std::string Run();

 private:
  bool ReadTag() { return bits_.Read(1) == 1; }  // 1: the next line is one-dimensional
  bool AtEndOfLine() const {
    return bits_.Left() >= ccitt::kEndOfLineBits && bits_.Peek(ccitt::kEndOfLineBits) == ccitt::kEndOfLine;
  }
  Decoded Consume(Decoded code);
  int ReadRun(Color color);
  Mode ReadMode() { return static_cast<Mode>(Consume(ccitt::ModeCode(bits_.Peek(ccitt::kModeBits))).value); }
  void AddChange(int position);
  void DecodeOneDimensional();
  void DecodeTwoDimensional();
  int Reference(std::size_t index) const { return index < reference_.size() ? reference_[index] : columns_; }
  bool AlignsLines() const;
  bool SkipToEndOfLine();
  bool AtEndOfBlock();
  void EmitLine();

  BitReader bits_;
  const FilterParams& params_;
  int columns_;
  BoundedOutput output_;
  std::vector<int> reference_;  // changes of the line before, then columns_ twice
  std::vector<int> coding_;     // changes of the current line, each below columns_
};

Decoded FaxDecoder::Consume(Decoded code) {
  if (code.length == 0 || bits_.Left() == 0) throw BadStream();
  bits_.Skip(code.length);
  if (bits_.Overrun()) throw BadStream();
  return code;
}

// A run is make-up codes (multiples of 64) closed by one terminating code (below 64).
int FaxDecoder::ReadRun(Color color) {
  int run = 0;
  for (;;) {
    const Decoded code = Consume(color == kWhite ? ccitt::WhiteRun(bits_.Peek(ccitt::kWhiteBits))
                                                 : ccitt::BlackRun(bits_.Peek(ccitt::kBlackBits)));
    run += code.value;
    if (run > columns_) throw BadStream();
    if (code.value < 64) return run;
  }
}

void FaxDecoder::AddChange(int position) {
  if (position >= columns_) return;
  if (coding_.size() > static_cast<std::size_t>(columns_)) throw BadStream();
  coding_.push_back(position);
}

void FaxDecoder::DecodeOneDimensional() {
  coding_.clear();
  Color color = kWhite;
  for (int position = 0;;) {
    position += ReadRun(color);
    if (position > columns_) throw BadStream();
    if (position == columns_) return;
    AddChange(position);
    color = color == kWhite ? kBlack : kWhite;
  }
}

// T.4, 4.2.1.3: a0 is the position coded so far (-1 before the line's first pixel), b1 the first change
// on the reference line right of a0 to the colour opposite a0's, b2 the change after b1.
void FaxDecoder::DecodeTwoDimensional() {
  coding_.clear();
  int a0 = -1;
  Color color = kWhite;
  std::size_t right = 0;  // first reference change right of a0; a0 only grows, so neither does this
  while (a0 < columns_) {
    while (reference_[right] <= a0) ++right;
    // A change at an even index turns the line black, at an odd one white.
    const std::size_t b1Index = right + (right % 2 == static_cast<std::size_t>(color) ? 0 : 1);
    const int b1 = Reference(b1Index);
    const int b2 = Reference(b1Index + 1);
    const int start = std::max(a0, 0);
    const Mode mode = ReadMode();
    if (mode == Mode::kPass) {
      a0 = b2;
      continue;
    }
    if (mode == Mode::kHorizontal) {
      const int a1 = start + ReadRun(color);
      const int a2 = a1 + ReadRun(color == kWhite ? kBlack : kWhite);
      if (a2 > columns_) throw BadStream();
      AddChange(a1);
      AddChange(a2);
      a0 = a2;
      continue;
    }
    static constexpr int kOffsets[] = {0, 0, 0, 1, 2, 3, -1, -2, -3};
    const int a1 = b1 + kOffsets[static_cast<int>(mode)];
    if (a1 < start || a1 > columns_) throw BadStream();
    AddChange(a1);
    a0 = a1;
    color = color == kWhite ? kBlack : kWhite;
  }
}

// EncodedByteAlign puts fill bits before each line so that it starts on a byte boundary; but where lines
// are preceded by end-of-line codes (T.4 with EndOfLine), the fill comes before that code instead, to
// make it end on a byte boundary, and skipping to the end of line drops it.
bool FaxDecoder::AlignsLines() const { return params_.encodedByteAlign && (params_.k < 0 || !params_.endOfLine); }

// Drops fill bits (zeros before an end of line) and consumes one end-of-line code if it follows.
bool FaxDecoder::SkipToEndOfLine() {
  while (bits_.Left() > 0 && bits_.Peek(ccitt::kEndOfLineBits) == 0) bits_.Skip(1);
  if (!AtEndOfLine()) return false;
  bits_.Skip(ccitt::kEndOfLineBits);
  return true;
}

// After one end of line, a second one starts the end of the block. For T.4 four more must follow, each
// with its tag bit when lines are tagged.
bool FaxDecoder::AtEndOfBlock() {
  if (!AtEndOfLine()) return false;
  bits_.Skip(ccitt::kEndOfLineBits);
  if (params_.k > 0) bits_.Skip(1);
  if (params_.k < 0) return true;
  for (int i = 2; i < kEndOfLinesInReturnToControl; ++i) {
    if (!AtEndOfLine()) throw BadStream();
    bits_.Skip(ccitt::kEndOfLineBits);
    if (params_.k > 0) bits_.Skip(1);
  }
  return true;
}

// Packs the line eight pixels to a byte, first pixel in the high bit: 1 for white, 0 for black and for
// the padding of the last byte; BlackIs1 inverts every byte.
void FaxDecoder::EmitLine() {
  const std::size_t lineBytes = static_cast<std::size_t>(columns_ + 7) / 8;
  char* line = output_.Extend(lineBytes);
  std::fill_n(line, lineBytes, '\0');
  for (std::size_t i = 0; i <= coding_.size(); i += 2) {
    const int begin = i == 0 ? 0 : coding_[i - 1];
    const int end = i < coding_.size() ? coding_[i] : columns_;
    for (int pixel = begin; pixel < end; ++pixel) {
      line[pixel / 8] = static_cast<char>(line[pixel / 8] | (0x80 >> (pixel % 8)));
    }
  }
  if (params_.blackIs1) {
    for (std::size_t i = 0; i < lineBytes; ++i) line[i] = static_cast<char>(~line[i]);
  }
}

std::string FaxDecoder::Run() {
  SkipToEndOfLine();
  bool twoDimensional = params_.k < 0;
  if (params_.k > 0 && bits_.Left() > 0) twoDimensional = !ReadTag();
  reference_.assign(2, columns_);
  for (long row = 0; bits_.Left() > 0; ++row) {
    if (twoDimensional) {
      DecodeTwoDimensional();
    } else {
      DecodeOneDimensional();
    }
    EmitLine();
    if (!params_.endOfBlock && row + 1 == params_.rows) break;
    if (AlignsLines()) bits_.AlignToByte();
    const bool endOfLine = SkipToEndOfLine();
    if (bits_.Left() == 0) break;
    if (params_.k > 0) twoDimensional = !ReadTag();
    if (params_.endOfBlock && endOfLine && AtEndOfBlock()) break;
    reference_.assign(coding_.begin(), coding_.end());
    reference_.insert(reference_.end(), 2, columns_);
  }
  return output_.Take();
}

}  // namespace

std::string CCITTFaxDecode(std::string_view input, const FilterParams& params, std::size_t limit) {
  if (params.faxColumns < 1 || params.faxColumns > kMaxColumns || params.rows < 0) throw BadStream();
  const auto lineBytes = static_cast<std::size_t>(params.faxColumns + 7) / 8;
  if (static_cast<std::size_t>(params.rows) > limit / lineBytes) throw BadStream();
  return FaxDecoder(input, params, limit).Run();
}

}  // namespace zel::pivra::objects::filters
