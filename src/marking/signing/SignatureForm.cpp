/*
 * Enters a signature field in the document's form, picks a free name for it and supplies the
 * default resources, by revising the catalog's dictionaries through one incremental update. New
 * objects go out through that update's writer; their numbers are put into the revised dictionaries
 * and handed back to the caller.
 */
#include "marking/signing/SignatureForm.h"

#include <functional>
#include <set>

#include "marking/ObjectText.h"
#include "marking/signing/SignatureAppearance.h"

namespace zel::pivra::marking {
namespace {

using objects::ZosDict;
using objects::ZosRef;

std::unique_ptr<ZosRef> RefTo(std::uint32_t number) { return std::make_unique<ZosRef>(number, std::uint16_t{0}); }

// The names of the fields at the top of the tree.
std::set<std::string> FieldNames(objects::ZosDoc& doc, const objects::ZosArray& fields) {
  std::set<std::string> names;
  for (const auto& item : fields.Items()) {
    const objects::ZosObj* field = item.get();
    // Keeps a fetched object alive while `field` points into it; an entry standing directly in the
    // array is owned by the array.
    objects::ZosObjPtr held;
    if (const auto* reference = field->As<ZosRef>()) {
      held = doc.GetObject(reference->Number());
      field = held.get();
    }
    const auto* dict = field->As<ZosDict>();
    const auto* name = dict ? dict->Get("T") : nullptr;
    if (name && name->Is<objects::ZosString>()) names.insert(name->As<objects::ZosString>()->Bytes());
  }
  return names;
}

std::string NewFieldName(objects::ZosDoc& doc, const objects::ZosArray& fields) {
  const std::set<std::string> taken = FieldNames(doc, fields);
  // With two fields present the search starts at "Signature3" and goes on to "Signature4" when
  // that is taken. It ends because the set of taken names is finite.
  for (std::size_t number = fields.GetCount() + 1;; ++number) {
    std::string name = "Signature" + std::to_string(number);
    if (!taken.contains(name)) return name;
  }
}

// The status form under the name when the resources have one, else a new one put there.
std::uint32_t StatusForm(processor::IncrementalUpdate& update, ZosDict& xobjects, std::string_view name,
                         const std::function<std::uint32_t()>& write) {
  // An entry is reused only when it is a reference to a stream; anything else under the name is
  // replaced. `write` runs only in that case, so reuse adds no object.
  if (const auto* reference = xobjects.Get(name) ? xobjects.Get(name)->As<ZosRef>() : nullptr) {
    if (update.Doc().GetObject(reference->Number())->Is<objects::ZosStream>()) return reference->Number();
  }
  const std::uint32_t number = write();
  xobjects.Set(name, RefTo(number));
  return number;
}

}  // namespace

SignatureResources JoinSignatureForm(processor::IncrementalUpdate& update, std::uint32_t field, Visibility visibility) {
  processor::CObjectsWriter& writer = update.Writer();
  SignatureResources resources;
  resources.font = WriteNewObject(writer, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");

  ZosDict& form = *update.ReviseEntry(update.ReviseCatalog(), "AcroForm");
  objects::ZosArray& fields = *update.ReviseArray(form, "Fields");
  // Must come before the field is appended, or the new field would count itself and shift the
  // number by one.
  resources.fieldName = NewFieldName(update.Doc(), fields);
  fields.Append(RefTo(field));
  form.Set("SigFlags", std::make_unique<objects::ZosInteger>(3));

  ZosDict& defaults = *update.ReviseEntry(form, "DR");
  // The object number in the name, such as "FT57" for object 57, ties the entry to the font
  // written in this call.
  update.ReviseEntry(defaults, "Font")->Set("FT" + std::to_string(resources.font), RefTo(resources.font));
  if (visibility == Visibility::kVisible) {
    ZosDict& xobjects = *update.ReviseEntry(defaults, "XObject");
    resources.blank = StatusForm(update, xobjects, "DSz", [&] { return WriteBlankSignatureAppearance(writer); });
    resources.unknown = StatusForm(update, xobjects, "DSy", [&] { return WriteUnknownSignatureAppearance(writer); });
    // The number is dropped because no layer draws this form; it is only published under its name.
    StatusForm(update, xobjects, "DSx", [&] { return WriteInvalidSignatureAppearance(writer); });
  }
  return resources;
}

}  // namespace zel::pivra::marking
