#include "processor/queries/SignatureInformation.h"

#include <pivra/PDFProcessor.h>

#include <unordered_set>
#include <vector>

#include "objects/Limits.h"
#include "objects/ZosDoc.h"
#include "processor/core/CatchMap.h"
#include "processor/info/TextString.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosObjPtr;
using objects::ZosString;

namespace {

// A field whose value is a signature with both texts; the others are passed over.
bool ReadSignature(ZosDoc& doc, const ZosObjPtr& field, SignatureInformation& information) {
  const ZosObjPtr value = doc.Get(field, "V");
  if (!value || !value->Is<ZosDict>()) return false;
  const ZosObjPtr time = doc.Get(value, "M");
  const ZosObjPtr name = doc.Get(value, "Name");
  if (!time || !time->Is<ZosString>() || !name || !name->Is<ZosString>()) return false;
  information.found = true;
  information.name = TextStringToWide(*name->As<ZosString>());
  SplitSigningTime(TextStringToWide(*time->As<ZosString>()), information);
  return true;
}

struct PendingField {
  ZosObjPtr field;
  int depth = 0;
};

// Puts the fields of an array on the work list so that the first comes off first. A field reached by a
// reference already followed is left out: shared or cyclic Kids end there.
void PushFields(ZosDoc& doc, const ZosObjPtr& fields, int depth, std::unordered_set<std::uint32_t>& followed,
                std::vector<PendingField>& pending) {
  if (!fields || !fields->Is<ZosArray>()) return;
  const auto items = fields->As<ZosArray>()->Items();
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (const auto* reference = (*item)->As<objects::ZosRef>()) {
      if (!followed.insert(reference->Number()).second) continue;
    }
    ZosObjPtr field = doc.Resolve(fields, item->get());
    if (field && field->Is<ZosDict>()) pending.push_back({std::move(field), depth});
  }
}

// The field tree, depth first in document order: a signature field may stand below a parent field.
void FindFirstSignature(ZosDoc& doc, const ZosObjPtr& form, SignatureInformation& information) {
  std::vector<PendingField> pending;
  std::unordered_set<std::uint32_t> followed;
  PushFields(doc, doc.Get(form, "Fields"), 0, followed, pending);
  for (std::size_t visited = 0; !pending.empty() && visited < objects::limits::kMaxTreeNodes; ++visited) {
    const PendingField next = std::move(pending.back());
    pending.pop_back();
    if (ReadSignature(doc, next.field, information)) return;
    if (next.depth < objects::limits::kMaxTreeDepth) {
      PushFields(doc, doc.Get(next.field, "Kids"), next.depth + 1, followed, pending);
    }
  }
}

}  // namespace

void SplitSigningTime(std::u16string_view date, SignatureInformation& information) {
  if (!date.starts_with(u"D:")) return;
  const std::size_t length = date.size();
  if (length >= 10) {
    const std::u16string_view day = date.substr(2, 8);
    information.date = std::u16string(day.substr(0, 4)) + u'/' + std::u16string(day.substr(4, 2)) + u'/' +
                       std::u16string(day.substr(6, 2));
  }
  if (length >= 16) {
    const std::u16string_view clock = date.substr(10, 6);
    information.time = std::u16string(clock.substr(0, 2)) + u':' + std::u16string(clock.substr(2, 2)) + u':' +
                       std::u16string(clock.substr(4, 2));
  }
  // "+HH'mm'": the closing apostrophe is optional (ISO 32000-1, 7.9.4), so the minutes count from 22 characters.
  if (length >= 19) {
    information.zone = std::u16string(date.substr(16, 3)) + u':' +
                       (length >= 22 ? std::u16string(date.substr(20, 2)) : std::u16string(u"00"));
  }
}

SignatureInformation GetSignatureInformation(const std::string& path, const std::string& password) {
  return RunBody(WrongPasswordIs::kInvalidPassword, [&] {
    ZosDoc doc(path, password);
    if (doc.Trailer().Has("Encrypt")) throw CPDFProcException(prcResult::kEncrypted);
    const ZosObjPtr catalog = doc.GetRoot();
    if (!catalog->Is<ZosDict>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
    SignatureInformation information;
    const ZosObjPtr form = doc.Get(catalog, "AcroForm");
    if (form && form->Is<ZosDict>()) FindFirstSignature(doc, form, information);
    return information;
  });
}

}  // namespace zel::pivra::processor
