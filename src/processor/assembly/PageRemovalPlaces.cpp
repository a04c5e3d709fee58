/*
 * Addresses a dictionary by object number and a chain of keys while the input is only read, then
 * follows that address in the update's own revision. PlaceOfEntry leaves the update alone;
 * ReviseAt and ReviseArrayAt make it revise an object, so they belong after the decision to change
 * something.
 */
#include "processor/assembly/PageRemovalPlaces.h"

#include <pivra/PDFProcessor.h>

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosRef;

Place PlaceOfEntry(const Place& holder, const ZosDict& read, std::string_view key) {
  const auto* value = read.Get(key);
  // A reference drops the holder's keys: from {12, {"Names"}} and key "Dests", a reference to
  // object 30 gives {30, {}}, while a direct or absent entry gives {12, {"Names", "Dests"}}.
  if (const auto* reference = value ? value->As<ZosRef>() : nullptr) return {reference->Number(), {}};
  Place place = holder;
  place.keys.emplace_back(key);
  return place;
}

ZosDict& ReviseAt(IncrementalUpdate& update, const Place& place) {
  ZosDict* dict = &update.Revise(place.number);
  for (const std::string& key : place.keys) {
    auto* value = dict->Get(key);
    dict = value ? value->As<ZosDict>() : nullptr;
    if (!dict) throw CPDFProcException(prcResult::kInvalidFileFormat);
  }
  return *dict;
}

ZosArray* ReviseArrayAt(IncrementalUpdate& update, const Place& holder, const ZosDict& read, std::string_view key) {
  const auto* value = read.Get(key);
  if (!value) return nullptr;
  if (const auto* reference = value->As<ZosRef>()) {
    // The array is an object of its own: it alone is revised, its holder stays as it is.
    ZosDict lender;
    lender.Set(key, reference->Clone());
    return update.ReviseArray(lender, key, Missing::kLeave);
  }
  auto* revised = ReviseAt(update, holder).Get(key);
  return revised ? revised->As<ZosArray>() : nullptr;
}

}  // namespace zel::pivra::processor
