// Functions and colour spaces, read from objects of a small document.
#include <gtest/gtest.h>

#include "content/graphics/ColorSpace.h"
#include "content/graphics/Function.h"
#include "content/interpreter/ContentErrors.h"
#include "objects/ZosHandle.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {
namespace {

using content::Function;
using content::ZELColorSpace;

// A document whose object 4 is `object` (and 5 on the extra ones), opened.
class Objects {
 public:
  // The added objects are numbered from 4 in list order, which is why the tests below can write
  // references such as 5 0 R by hand. The file must be complete on disk before Open reads it.
  explicit Objects(std::initializer_list<std::string_view> objects) {
    PdfBuilder pdf = SimpleDocument(1);
    for (const std::string_view object : objects) pdf.Add(object);
    const std::string path = folder_.Path("objects.pdf");
    pdf.WriteTo(path);
    index_ = objects::ZosDocIndex::Open(path, "");
  }
  objects::ZosHandle operator[](std::uint32_t number) const {
    return {index_, index_->Doc().GetObject(number), number};
  }

 private:
  // Declared before index_ so that it is destroyed after it: the folder outlives the document
  // opened from it.
  ScratchFolder folder_;
  std::shared_ptr<objects::ZosDocIndex> index_;
};

// Worked values: with N 2, 0.5 gives 0.5 squared, 0.25. The sampled function holds 0 and 255, read
// as 0 and 1, so 0.25 lies a quarter of the way between them. In the roll case 1 2 3 turned by one
// place becomes 3 1 2, and 8 shifted by -2 bits is 2.
TEST(PdfFunctions, EvaluateEachType) {
  struct Case {
    std::string object;
    std::vector<double> in, out;
  } cases[] = {
      // C0 and C1 may be left out: one output from 0 to 1 (ISO 32000-1, 7.10.3).
      {"<< /FunctionType 2 /Domain [0 1] /N 2 >>", {0.5}, {0.25}},
      {"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 2 >>", {0.5}, {0.25, 0.25, 0.25}},
      {Stream(std::string("\x00\xff", 2), "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8"),
       {0.25},
       {0.25}},
      {Stream("{ 2 copy add }", "/FunctionType 4 /Domain [0 9 0 9] /Range [0 9 0 9 0 9]"), {1, 2}, {1, 2, 3}},
      {Stream("{ 1 2 3 3 1 roll }", "/FunctionType 4 /Domain [0 1] /Range [0 9 0 9 0 9]"), {0}, {3, 1, 2}},
      {Stream("{ pop 90 sin 1 1 atan 8 -2 bitshift -2.5 round }",
              "/FunctionType 4 /Domain [0 1] /Range [-9 99 0 99 0 9 -9 9]"),
       {0},
       {1, 45, 2, -3}},
      {Stream("{ 0.5 lt { 1 } { 0 } ifelse }", "/FunctionType 4 /Domain [0 1] /Range [0 1]"), {0.2}, {1}},
  };
  for (const Case& c : cases) {
    Objects objects({c.object});
    const auto function = Function::Parse(objects[4]);
    ASSERT_TRUE(function) << c.object;
    // Checked before evaluating, since the loop below reads one output for each expected value.
    ASSERT_EQ(function->OutputCount(), static_cast<int>(c.out.size())) << c.object;
    // Plain arrays of eight, so a new case must stay within eight inputs and eight outputs.
    double in[8] = {}, out[8] = {};
    std::copy(c.in.begin(), c.in.end(), in);
    function->Evaluate(in, out);
    for (std::size_t j = 0; j < c.out.size(); ++j) EXPECT_NEAR(out[j], c.out[j], 1e-9) << c.object;
  }
}

// In turn: a type that does not exist, a missing Domain, an object that is neither dictionary nor
// stream, and a stitching function with a bound but no functions to stitch.
TEST(PdfFunctions, RefuseMalformedOnes) {
  for (const char* object : {"<< /FunctionType 1 /Domain [0 1] >>", "<< /FunctionType 2 /N 1 >>", "/Other",
                             "<< /FunctionType 3 /Domain [0 1] /Functions [] /Bounds [0] /Encode [] >>"}) {
    Objects objects({object});
    EXPECT_THROW(Function::Parse(objects[4]), content::Function::InvalidFunction) << object;
  }
  // Object 4 names itself as its only subfunction. Parse has to notice the cycle and throw, or it
  // would recurse without end.
  Objects looping({"<< /FunctionType 3 /Domain [0 1] /Functions [4 0 R] /Bounds [] /Encode [0 1] >>"});
  EXPECT_THROW(Function::Parse(looping[4]), content::Function::InvalidFunction);
}

TEST(ColorSpaces, GiveRgb) {
  double rgb[3];
  // Full cyan alone. Plain subtraction would give green and blue of 1, so the values below show
  // that a different conversion is used.
  double cmyk[4] = {1, 0, 0, 0};
  ZELColorSpace::DeviceCMYK()->GetRGB(cmyk, rgb);
  EXPECT_NEAR(rgb[1], 0.6196, 1e-9);
  EXPECT_NEAR(rgb[2], 0.7804, 1e-9);

  Objects objects(
      {"<< /Indexed [/Indexed /DeviceRGB 1 <FF00000000FF>] /Sep [/Separation /Spot /DeviceGray 5 0 R] "
       "/P /Pattern /Bad [/CalCMYK << >>] >>",
       "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>"});
  // 0.6 is rounded to entry 1, 0000FF, which is blue. Cutting it off to 0 would give the red
  // entry.
  double index[1] = {0.6};
  ZELColorSpace::Parse("Indexed", objects[4])->GetRGB(index, rgb);
  EXPECT_EQ(rgb[0], 0);
  EXPECT_EQ(rgb[2], 1);
  // The tint function runs from 1 down to 0, so 0.25 becomes gray 0.75, which is then equal in all
  // three channels.
  double tint[1] = {0.25};
  ZELColorSpace::Parse("Sep", objects[4])->GetRGB(tint, rgb);
  EXPECT_NEAR(rgb[0], 0.75, 1e-9);
  EXPECT_EQ(ZELColorSpace::Parse("P", objects[4])->GetMode(), content::ColorSpaceMode::kPattern);
  EXPECT_THROW(ZELColorSpace::Parse("Bad", objects[4]), content::ZELColorSpace::InvalidColorSpace);
  // A name that is absent gives null, while one that is present but malformed throws, so callers
  // have to handle both outcomes.
  EXPECT_EQ(ZELColorSpace::Parse("Missing", objects[4]), nullptr);
}

// The text of the exception is compared in full. In the short table case, a highest index of 1
// needs two entries of three bytes, six in all, and only three are given.
TEST(ColorSpaces, NameWhatIsWrongWithADescription) {
  const struct {
    const char* description;
    const char* detail;
  } cases[] = {
      {"[/CalRGB /DeviceRGB]", "Bad CalRGB color space"},
      {"/Lab", "Bad Lab color space"},
      {"[/Indexed /DeviceRGB 1 <FF0000>]", "Bad Indexed color space (lookup table string too short)"},
      {"[/Pattern /DeviceRGB /DeviceGray]", "Bad Pattern color space"},
      {"[/Pattern /Missing]", "Bad Pattern color space (underlying color space)"},
      {"[/DeviceN [/Cyan 1] /DeviceCMYK /Identity]", "Bad DeviceN color space (names)"},
      {"[/CalCMYK << >>]", "CalCMYK"},
  };
  for (const auto& c : cases) {
    Objects objects({std::string("<< /CS ") + c.description + " >>"});
    try {
      ZELColorSpace::Parse("CS", objects[4]);
      // Reached only if Parse accepted the description, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.description;
    } catch (const content::ZELColorSpace::InvalidColorSpace& e) {
      EXPECT_EQ(e.what(), std::string("Unhandled color space: ") + c.detail);
    }
  }
  // An Indexed table is scaled to the base space's ranges: here L 100, a -50 and b 50 of the Lab Range.
  Objects lab(
      {"<< /CS [/Indexed [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-50 50 -50 50] >>] 0 <FF00FF>] "
       "/P [/Pattern /DeviceRGB] >>"});
  double index[1] = {0}, rgb[3];
  ZELColorSpace::Parse("CS", lab[4])->GetRGB(index, rgb);
  EXPECT_NEAR(rgb[0], 0.6922, 1e-4);
  EXPECT_NEAR(rgb[1], 1.0, 1e-4);
  EXPECT_NEAR(rgb[2], 0.5658, 1e-4);
  EXPECT_EQ(ZELColorSpace::Parse("P", lab[4])->GetMode(), content::ColorSpaceMode::kPattern);
}

}  // namespace
}  // namespace zel::pivra::testing
