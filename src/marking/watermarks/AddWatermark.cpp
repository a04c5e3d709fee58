// Watermarks drawn in an installed font: the font and the graphics state are written once, then each page gets
// the lines, placed on the page as it is displayed, over or under its content.
#include <tables/StandardFonts.h>

#include <algorithm>

#include "marking/Colour.h"
#include "marking/MarkingFrame.h"
#include "marking/NumberText.h"
#include "marking/ObjectText.h"
#include "marking/drawing/DisplayedPage.h"
#include "marking/drawing/PageDrawing.h"
#include "marking/fonts/FontsWriter.h"
#include "marking/watermarks/Watermark.h"
#include "marking/watermarks/WatermarkLayout.h"
#include "marking/watermarks/WatermarkText.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

namespace {

using processor::CPDFProcException;
using processor::prcResult;

// The vertical metrics of the face at 1000 units to the em; Helvetica's when no face is installed.
platform::FontMetrics FaceMetrics(const platform::InstalledFont* face) {
  if (face) return face->Metrics();
  const auto* helvetica = tables::FindStandardFont("Helvetica");
  platform::FontMetrics metrics;
  metrics.ascent = helvetica ? static_cast<std::int32_t>(helvetica->ascender) : 718;
  metrics.descent = helvetica ? static_cast<std::int32_t>(-helvetica->descender) : 207;
  metrics.height = metrics.ascent + metrics.descent;
  return metrics;
}

// A graphics state of the opacity for filling and stroking (ISO 32000-1, 11.6.4.4); 0 when it is opaque.
std::uint32_t WriteOpacity(processor::CObjectsWriter& writer, std::int32_t opacity) {
  if (opacity > 99) return 0;
  const std::string alpha = FormatReal(std::clamp(opacity, 0, 100) / 100.0);
  return WriteNewObject(writer, "<<\n/Type /ExtGState\n/ca " + alpha + "\n/CA " + alpha + "\n/AIS false\n>>");
}

// The text's lines, each as the font codes it between its delimiters, and their widths at the size.
struct CodedLines {
  std::vector<std::string> strings;
  std::vector<double> widths;
};

CodedLines CodeLines(FontsWriter& fonts, const std::vector<std::u16string>& lines, double size) {
  CodedLines coded;
  for (const auto& line : lines) {
    std::string text(1, fonts.GetOpenDelimiter());
    double width = 0;
    for (const char16_t unit : line) {
      text += fonts.EncodeString(unit);
      width += fonts.GetCharWidth(unit) * size / 1000;
    }
    text += fonts.GetCloseDelimiter();
    coded.strings.push_back(std::move(text));
    coded.widths.push_back(width);
  }
  return coded;
}

std::string PaintOperators(const WatermarkStyle& style) {
  const RgbColour colour{(style.colour & 0xFF) / 255.0, ((style.colour >> 8) & 0xFF) / 255.0,
                         ((style.colour >> 16) & 0xFF) / 255.0};
  return ColourOperands(colour) + (style.outline ? " RG\n1 Tr\n1.5 w\n" : " rg\n0 Tr\n1 w\n");
}

// A transparency group for the page, so that the translucent text blends with what lies under it (11.6.6).
std::unique_ptr<objects::ZosDict> TransparencyGroup() {
  auto group = std::make_unique<objects::ZosDict>();
  group->Set("S", std::make_unique<objects::ZosName>("Transparency"));
  group->Set("CS", std::make_unique<objects::ZosName>("DeviceRGB"));
  group->Set("I", std::make_unique<objects::ZosBoolean>(true));
  return group;
}

}  // namespace

void AddWatermarkPages(const std::string& input, const std::string& output, WatermarkPages pages,
                       const WatermarkPlacement& placement, const WatermarkStyle& style, std::u16string_view text) {
  if (text.empty()) return;
  std::vector<std::u16string> lines = SplitLinesWide(text);
  RunMarkingBody([&] {
    processor::IncrementalUpdate update(input, output, {.drawing = true});
    const std::size_t pageCount = update.PageCount();
    if (pageCount == 0) throw CPDFProcException(prcResult::kInvalidParameter);
    const auto last = static_cast<std::uint32_t>(pages == WatermarkPages::kAll ? pageCount - 1 : 0);
    const auto marked = PagesInRange(update, {0, last});

    // The face as the caller named it decides the character set, and with a CJK one the collections may serve.
    InstalledFonts installed;
    const platform::InstalledFont* face = installed.Find(style.face, FontStyle{}, kDefaultCharset);
    const platform::FontMetrics metrics = FaceMetrics(face);
    const auto charset = static_cast<std::uint8_t>(metrics.charset);
    const FontStyle fontStyle{
        IsDoubleByteCharset(charset) ? static_cast<std::uint32_t>(FontStyleBit::kJapaneseForAnyCharset) : 0u};
    std::u16string selection;
    for (auto& line : lines) {
      ReplacePageCount(line, pageCount);
      selection += line;
    }
    FontsWriter fonts(update.Writer(), installed, FontOptions{style.fontOptions});
    const std::uint32_t font = fonts.SelectFont(style.face, fontStyle, charset, selection);
    const std::uint32_t opacity = WriteOpacity(update.Writer(), style.opacity);

    const double size = style.size;
    WatermarkBlock block{size,
                         static_cast<double>(style.angle),
                         {metrics.ascent * size / 1000, metrics.descent * size / 1000, metrics.height * size / 1000},
                         {}};
    CodedLines coded = CodeLines(fonts, lines, size);
    block.widths = coded.widths;
    const std::string paint = PaintOperators(style);
    const Layer layer = style.order == processor::prnWmarkZOrder::kOverContent ? Layer::kOver : Layer::kUnder;
    PageDrawing drawing(update);
    for (const auto& page : marked) {
      const DisplayedPage displayed = GetDisplayedPage(GetPageGeometry(update.Doc(), page));
      std::string content;
      if (opacity != 0) {
        content += "/" + drawing.AddResource(page, "ExtGState", "GS" + std::to_string(opacity), opacity) + " gs\n";
        objects::ZosDict& revision = update.Revise(page.number);
        if (!revision.Has("Group")) revision.Set("Group", TransparencyGroup());
      }
      content += "BT\n/" + drawing.AddResource(page, "Font", "F" + std::to_string(font), font) + " 1 Tf\n" + paint;
      const auto matrices = PlaceLines(block, placement, displayed.width, displayed.height);
      for (std::size_t k = 0; k < matrices.size(); ++k) {
        content += matrices[k].Then(displayed.toPage).Operands(FormatReal) + " Tm\n" + coded.strings[k] + " Tj\n";
      }
      content += "1 w\n0 Tr\n1 1 1 RG\nET";
      drawing.AddContent(page, layer, content);
      update.WriteRevision(page.number);
    }
    update.Commit();
  });
}

}  // namespace zel::pivra::marking
