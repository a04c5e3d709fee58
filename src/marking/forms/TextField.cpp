// A form text field with a widget on every page (ISO 32000-1, 12.7.3, 12.7.4.3, 12.5.6.19).
#include <functional>

#include "marking/MarkingFrame.h"
#include "marking/NumberText.h"
#include "marking/ObjectText.h"
#include "marking/forms/Forms.h"
#include "marking/forms/ScriptText.h"
#include "marking/forms/WidgetFonts.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

namespace {

using objects::ZosDict;
using objects::ZosRef;
using processor::IncrementalUpdate;

std::unique_ptr<ZosRef> RefTo(std::uint32_t number) { return std::make_unique<ZosRef>(number, std::uint16_t{0}); }

void SetIfMissing(ZosDict& dict, std::string_view key, const std::function<std::uint32_t()>& number) {
  if (!dict.Has(key)) dict.Set(key, RefTo(number()));
}

// The form that is there gets the field; its fields, defaults and resources stay, and what the widget needs
// is added where it lacks.
void JoinForm(IncrementalUpdate& update, ZosDict& form, std::uint32_t field, WidgetFonts& fonts) {
  update.ReviseArray(form, "Fields")->Append(RefTo(field));
  if (!form.Has("DA")) form.Set("DA", std::make_unique<objects::ZosString>("/Helv 0 Tf 0 g "));
  ZosDict& resources = *update.ReviseEntry(form, "DR");
  ZosDict& font = *update.ReviseEntry(resources, "Font");
  SetIfMissing(font, "Helv", [&] { return fonts.Helvetica(); });
  SetIfMissing(font, "ZaDb", [&] { return fonts.ZapfDingbats(); });
  SetIfMissing(*update.ReviseEntry(resources, "Encoding"), "PDFDocEncoding", [&] { return fonts.Encoding(); });
}

// The fonts before the form that names them, Helvetica after the encoding it names.
std::uint32_t WriteForm(processor::CObjectsWriter& writer, std::uint32_t field, WidgetFonts& fonts) {
  const std::uint32_t dingbats = fonts.ZapfDingbats();
  const std::uint32_t helvetica = fonts.Helvetica();
  return WriteNewObject(writer, "<<\n/Fields[" + Reference(field) + "]/DA(/Helv 0 Tf 0 g )/DR<</Font<</Helv " +
                                    Reference(helvetica) + "/ZaDb " + Reference(dingbats) +
                                    ">>/Encoding<</PDFDocEncoding " + Reference(fonts.Encoding()) + ">>>>>>");
}

}  // namespace

void AddTextField(const std::string& input, const std::string& output, const FieldRect& rect,
                  const std::string& fieldName) {
  RunMarkingBody([&] {
    // The document's actions too: the date-time text revises them next, over this update.
    IncrementalUpdate update(input, output, {.pages = true, .form = true, .documentActions = true});
    const std::size_t pageCount = update.PageCount();
    if (pageCount == 0) {
      update.Commit();
      return;
    }
    // The pages are asked for before any number is taken, so that none is one that they name.
    const auto pages = PagesInRange(update, {0, static_cast<std::uint32_t>(pageCount - 1)});
    processor::CObjectsWriter& writer = update.Writer();
    const std::uint32_t field = writer.ReserveObject();
    WidgetFonts fonts(writer);
    ZosDict& catalog = update.ReviseCatalog();
    if (ZosDict* form = update.ReviseEntry(catalog, "AcroForm", processor::Missing::kLeave)) {
      JoinForm(update, *form, field, fonts);
    } else {
      catalog.Set("AcroForm", RefTo(WriteForm(writer, field, fonts)));
    }
    const std::string place = "<<\n/Rect[" + FormatReal(rect.left) + " " + FormatReal(rect.bottom) + " " +
                              FormatReal(rect.right) + " " + FormatReal(rect.top) + "]/Subtype/Widget/Parent " +
                              Reference(field) + "/F 4/P ";
    std::string kids;
    for (const auto& page : pages) {
      const std::uint32_t widget = WriteNewObject(
          writer, place + Reference(page.number, update.Doc().GetGeneration(page.number)) + "/Type/Annot/MK<<>>>>");
      AddPageAnnotation(update, page, widget);
      kids += (kids.empty() ? "" : " ") + Reference(widget);
    }
    writer.WriteObject(field);
    writer.Sink().Append("<<\n/T" + LiteralString(TextStringBytes(NameText(fieldName))) +
                         "/DA(/Helv 0 Tf 0 g)/FT/Tx/Kids[" + kids + "]>>");
    writer.EndObject();
    update.Commit();
  });
}

}  // namespace zel::pivra::marking
