// A line of text drawn into the pages' content in one of the 14 standard fonts (ISO 32000-1, 9.6.2.2).
#include "marking/Colour.h"
#include "marking/MarkingFrame.h"
#include "marking/NumberText.h"
#include "marking/ObjectText.h"
#include "marking/PageTokens.h"
#include "marking/drawing/DisplayedPage.h"
#include "marking/drawing/Drawing.h"
#include "marking/drawing/PageDrawing.h"
#include "marking/fonts/StandardFont.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

namespace {

using objects::ZosDict;

bool IsName(const objects::ZosObjPtr& value, std::string_view name) {
  const auto* found = value ? value->As<objects::ZosName>() : nullptr;
  return found && found->Value() == name;
}

// A font object that shows the standard font as it is: of the same face and encoding, with neither widths nor
// a descriptor of its own, since those may come with an embedded program that lacks glyphs the text needs.
bool IsPlainStandardFont(objects::ZosDoc& doc, const objects::ZosObjPtr& object, const StandardFont& font) {
  const auto* dict = object->As<ZosDict>();
  if (!dict || dict->Has("Widths") || dict->Has("FontDescriptor")) return false;
  const auto type = doc.Get(object, "Type");
  return type && type->Is<objects::ZosName>() && IsName(doc.Get(object, "Subtype"), "Type1") &&
         IsName(doc.Get(object, "BaseFont"), font.baseFont) && IsName(doc.Get(object, "Encoding"), "WinAnsiEncoding");
}

// The name under which the page's fonts hold that font already.
std::optional<std::string> ReusableFont(objects::ZosDoc& doc, const ZosDict* fonts, const StandardFont& font) {
  if (!fonts || !font.winAnsi) return std::nullopt;
  for (const auto& [name, value] : fonts->Entries()) {
    const auto* reference = value->As<objects::ZosRef>();
    if (reference && IsPlainStandardFont(doc, doc.GetObject(reference->Number()), font)) return name;
  }
  return std::nullopt;
}

std::string TextContent(const std::string& resource, const PageTextStyle& style, const Matrix& textMatrix,
                        const std::string& text) {
  const auto colour = ColourFromValue(style.colour);
  return "BT /" + resource + " " + FormatReal(style.fontSize) + " Tf\n" +
         (colour ? ColourOperands(*colour) : std::string("0 0 0")) + " rg\n" + textMatrix.Operands(FormatReal) +
         " Tm\n" + HexString(text) + " Tj ET";
}

}  // namespace

void AddTextToPages(const std::string& input, const std::string& output, PageRange range, double x, double y,
                    std::u16string_view text, const PageTextStyle& style) {
  CheckPageRange(range);
  RunMarkingBody([&] {
    processor::IncrementalUpdate update(input, output, {.drawing = true});
    const auto pages = PagesInRange(update, range);
    const StandardFont& font = GetStandardFont(style.font);
    const PageTextTemplate pageText(text, update.PageCount());
    PageDrawing drawing(update);
    std::uint32_t fontObject = 0;
    const double d = style.fontSize * 72 / 96;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const auto& page = pages[i];
      std::string resource;
      if (const auto reused = ReusableFont(update.Doc(), drawing.Resources(page, "Font"), font)) {
        resource = *reused;
      } else {
        if (fontObject == 0) {
          fontObject = WriteNewObject(update.Writer(),
                                      "<<\n/Type /Font /Subtype /Type1 /BaseFont /" + std::string(font.baseFont) +
                                          (font.winAnsi ? " /Encoding /WinAnsiEncoding" : "") + "\n>>");
        }
        resource = drawing.AddResource(page, "Font", font.resourceName, fontObject);
      }
      // The baseline lies d below the top of the text's box, on the page as displayed.
      const DisplayedPage displayed = GetDisplayedPage(GetPageGeometry(update.Doc(), page));
      const Matrix textMatrix = Matrix{1, 0, 0, 1, x, displayed.height - y - d}.Then(displayed.toPage);
      drawing.AddContent(page, Layer::kOver,
                         TextContent(resource, style, textMatrix, pageText.ForPage(range.first + i)));
      update.WriteRevision(page.number);
    }
    update.Commit();
  });
}

}  // namespace zel::pivra::marking
