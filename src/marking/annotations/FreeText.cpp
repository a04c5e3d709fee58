// A line of text as a FreeText annotation (ISO 32000-1, 12.5.6.6) that carries its appearance: a form
// XObject showing the text in a standard font, turned with the page so that it reads upright.
#include "marking/Colour.h"
#include "marking/NumberText.h"
#include "marking/ObjectText.h"
#include "marking/PageTokens.h"
#include "marking/annotations/AnnotationFrame.h"
#include "marking/annotations/AnnotationLines.h"
#include "marking/annotations/Annotations.h"
#include "marking/fonts/StandardFont.h"
#include "objects/ZosSink.h"
#include "processor/core/SingleByteText.h"

namespace zel::pivra::marking {

namespace {

// One font object serves every form of the call. Without winAnsi the Encoding entry is left out
// and the font's built-in encoding applies.
std::uint32_t WriteFontObject(processor::CObjectsWriter& writer, const StandardFont& font) {
  return WriteNewObject(writer, "<<\n/Type /Font /Subtype /Type1 /BaseFont /" + std::string(font.baseFont) +
                                    (font.winAnsi ? " /Encoding /WinAnsiEncoding" : "") + "\n>>");
}

// The appearance: the baseline three quarters of the font size below the box's upper edge as displayed.
std::string AppearanceContent(const StandardFont& font, const FreeTextStyle& style, const std::string& text,
                              int rotation, double width, double height) {
  const double size = style.fontSize;
  // For size 12 this is 9, so an upright box 12 high has its baseline at 3.
  const double d = size * 72 / 96;
  std::string content = "q BT /" + std::string(font.baseFont) + " " + FormatReal(size) + " Tf\n";
  if (const auto colour = ColourFromValue(style.colour)) content += ColourOperands(*colour) + " rg\n";
  // Each matrix turns the text against the page rotation and starts it near the corner displayed
  // as top left. With size 12 and a box 12 wide and 60 high at 90 degrees, the page's left edge is
  // displayed on top, so the text starts at (9, 0) and runs up the box. At 180 the start is near
  // the lower right corner, at 270 near the upper right.
  switch (rotation) {
    case 90:
      content += "0 1 -1 0 " + FormatReal(d) + " 0 Tm\n";
      break;
    case 180:
      content += "-1 0 0 -1 " + FormatReal(width) + " " + FormatReal(d) + " Tm\n";
      break;
    case 270:
      content += "0 -1 1 0 " + FormatReal(width - d) + " " + FormatReal(height) + " Tm\n";
      break;
    default:
      content += "1 0 0 1 0 " + FormatReal(height - d) + " Tm\n";
  }
  // Hex digits keep codes such as parentheses from ending the string.
  return content + HexString(text) + " Tj ET Q";
}

}  // namespace

void AddFreeTextAnnotation(const AnnotationTarget& target, double x, double y, const AnnotationTexts& texts,
                           const FreeTextStyle& style) {
  RunMarkingBody([&] {
    AnnotationFrame frame(target.input, target.output, target.range);
    const StandardFont& font = GetStandardFont(style.font);
    const PageTextTemplate pageText(texts.contents, frame.PageCount());
    const std::uint32_t fontObject = WriteFontObject(frame.Writer(), font);
    const std::string name = "/" + std::string(font.baseFont);
    const auto colour = ColourFromValue(style.colour);
    const std::string appearance = "/DA (0 Tr" + (colour ? " " + ColourOperands(*colour) + " rg" : std::string()) +
                                   " " + name + " " + FormatReal(style.fontSize) + " Tf)\n";
    // A page token can make the text differ between pages of equal box, so an annotation is shared
    // only when there is none.
    const Sharing sharing = pageText.HasPageToken() ? Sharing::kNone : Sharing::kEqualPages;
    frame.ForEachPage(sharing, [&](const MarkedPage& page) {
      const std::string text = pageText.ForPage(page.index);
      // The box is as wide as this page's text, so a longer page number gives a wider rectangle.
      const double width = TextWidth(font, text, style.fontSize);
      const auto rect = MapUserRect(page.geometry, {x, y, x + width, y + style.fontSize});
      const double boxWidth = rect.Width();
      const double boxHeight = rect.Height();
      const std::string content = AppearanceContent(font, style, text, page.geometry.rotation, boxWidth, boxHeight);
      // The form is written first because the annotation's AP needs its number. The BBox has the
      // size of the rectangle, so the appearance is shown unscaled, and Length counts the content
      // without the newline before endstream.
      const std::uint32_t form =
          WriteNewObject(frame.Writer(), "<<\n/Subtype /Form\n/Resources << /ProcSet [/PDF /Text] /Font << " + name +
                                             " " + Reference(fontObject) + " >> >>\n/Length " +
                                             std::to_string(content.size()) + "\n/BBox [0 0 " + FormatReal(boxWidth) +
                                             " " + FormatReal(boxHeight) + "]\n>>\nstream\n" + content + "\nendstream");
      // Contents gets the text as drawn, with its tokens replaced, converted back from the
      // single-byte codes.
      std::u16string shown;
      processor::MapSingleByteCodes(text, shown);
      return WriteNewObject(frame.Writer(), "<<\n" + AnnotationHead("FreeText", rect) + "/Border [0 0 0]\n/F 4\n" +
                                                TextLine("Contents", shown, WhenEmpty::kWrite) +
                                                TextLine("T", texts.title) + TextLine("Subj", texts.subject) +
                                                appearance + "/AP << /N " + Reference(form) + " >>\n>>");
    });
    frame.Commit();
  });
}

}  // namespace zel::pivra::marking
