// The web links of a document (ISO 32000-1, 12.5.6.5 and 12.6.4.7): link annotations whose action is a URI
// action, placed on the page as it is displayed.
#include <charconv>
#include <optional>

#include "content/interpreter/Matrix.h"
#include "content/layout/PageConversion.h"
#include "content/output/TextExtraction.h"
#include "objects/ZosHandle.h"
#include "objects/ZosPageTree.h"
#include "processor/core/CZDOCRect.h"
#include "processor/core/CatchMap.h"
#include "processor/core/SingleByteText.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;
using processor::CZDOCRect;

namespace {

// The address of a web link, up to its first zero byte; none when the annotation is no web link or its URI
// string is empty. A Dest decides before any action.
std::optional<std::string> WebAddress(const ZosHandle& annotation) {
  if (annotation.Value("Subtype").Name() != "Link") return std::nullopt;
  if (!annotation.Value("Dest").IsEmpty() && annotation.Value("Dest").Type() != ZosObjType::kNone) return std::nullopt;
  const ZosHandle action = annotation.Value("A");
  if (action.Value("S").Name() != "URI") return std::nullopt;
  const ZosHandle uri = action.Value("URI");
  if (uri.Type() != ZosObjType::kString) return std::nullopt;
  const std::string bytes = uri.StringData();
  if (bytes.empty()) return std::nullopt;
  return bytes.substr(0, bytes.find('\0'));
}

// The rectangle on the displayed page: the rotation's matrix of the page conversion, over the crop box's
// width W and height H.
ZELRect PlaceOnDisplayedPage(ZELRect rect, int rotation, const CZDOCRect& crop) {
  const std::optional<ZELMatrix> matrix = PageRotationMatrix(rotation, crop.Width(), crop.Height());
  if (!matrix) return rect;
  rect = rect.Transform(*matrix);
  rect.Normalize();
  return rect;
}

void AppendEscaped(std::string_view text, std::string& xml) {
  for (const char c : text) {
    if (c == '&')
      xml += "&amp;";
    else if (c == '<')
      xml += "&lt;";
    else if (c == '"')
      xml += "&quot;";
    else
      xml.push_back(c);
  }
}

// Six digits after the point, whatever the process's locale.
void AppendNumber(double value, std::string& xml) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  xml.append(buffer, result.ptr);
}

}  // namespace

std::u16string ExportHyperlinksXml(const std::string& path, const std::string& password) {
  return processor::RunBody(processor::WrongPasswordIs::kEncrypted, processor::ObjectMessages::kKept, [&] {
    // The pages are taken as the walk meets them, so that only the page at hand is held.
    const auto index = objects::ZosDocIndex::Open(path, password, objects::ZosDocIndex::Reading::kCatalogOnly);
    std::string xml = R"(<?xml version="1.0" encoding="utf-8"?><Hyperlinks>)";
    int counter = 0;
    std::size_t i = 0;
    index->ForEachPage([&](objects::ZosPageEntry&& entry) {
      const ZosHandle page(index, std::move(entry.dict), entry.number);
      const std::size_t position = i++;
      const ZosHandle annotations = page.Value("Annots");
      if (annotations.ElementCount() == 0) return;
      const CZDOCRect crop = ReadPageBoxes(page).crop;
      const int rotation = objects::FindInheritedValue(page, "Rotate").Integer();
      for (std::size_t k = 0; k < annotations.ElementCount(); ++k) {
        // An entry that is no dictionary is passed over; the links after it still count.
        const ZosHandle annotation = annotations.Element(k);
        if (annotation.Type() != ZosObjType::kDict) continue;
        const std::optional<std::string> address = WebAddress(annotation);
        if (!address) continue;
        const ZosHandle r = annotation.Value("Rect");
        const ZELRect placed = PlaceOnDisplayedPage(
            {r.Element(0).Number(), r.Element(1).Number(), r.Element(2).Number(), r.Element(3).Number()}, rotation,
            crop);
        CZDOCRect rect(static_cast<float>(placed.left), static_cast<float>(placed.top),
                       static_cast<float>(placed.right), static_cast<float>(placed.bottom));
        rect.NormalizeRect();
        xml += "<Hyperlink id=\"" + std::to_string(counter) + "\" page=\"" + std::to_string(position) + "\" left=\"";
        AppendNumber(rect.left, xml);
        xml += "\" top=\"";
        AppendNumber(rect.top, xml);
        xml += "\" right=\"";
        AppendNumber(rect.right, xml);
        xml += "\" bottom=\"";
        AppendNumber(rect.bottom, xml);
        xml += "\" url=\"";
        AppendEscaped(*address, xml);
        xml += "\"/>";
        ++counter;
      }
    });
    xml += "</Hyperlinks>";
    std::u16string result;
    if (counter > 0) processor::MapSingleByteCodes(xml, result);
    return result;
  });
}

}  // namespace zel::pivra::content
