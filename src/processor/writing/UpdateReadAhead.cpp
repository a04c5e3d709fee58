/*
 * Walks from the catalog and the pages to the objects they refer to, and fetches those breadth
 * first. Take and Hold call each other: Take queues a reference or passes a direct value on, and
 * Hold opens a container and spends one level on its entries. Catalog and Page fill the queue, so
 * Read has to come after them. The marks in read_ keep a number from being queued twice.
 */
#include "processor/writing/UpdateReadAhead.h"

#include <algorithm>

#include "processor/pages/PageTree.h"

namespace zel::pivra::processor {

using objects::ZosObj;
using objects::ZosObjPtr;

namespace {

const ZosObj* EntryOf(const ZosObjPtr& dict, std::string_view key) {
  const auto* entries = dict ? dict->As<objects::ZosDict>() : nullptr;
  return entries ? entries->Get(key) : nullptr;
}

}  // namespace

void UpdateReadAhead::Catalog() {
  const ZosObjPtr catalog = doc_.GetRoot();
  if (later_.form) {
    const ZosObjPtr form = doc_.Get(catalog, "AcroForm");
    // One level reaches the fields themselves: for [10 0 R 11 0 R] Hold opens the array and queues
    // 10 and 11 with 0 levels, so they are parsed but not looked into. The default resources need
    // two, one for the kinds such as /Font and one for the fonts in them.
    Take(form, EntryOf(form, "Fields"), 1);
    Take(form, EntryOf(form, "DR"), 2);
  }
  if (later_.documentActions) Take(catalog, EntryOf(catalog, "AA"), 0);
}

void UpdateReadAhead::Page(const objects::ZosPageEntry& page) {
  if (!later_.pages && !later_.drawing) return;
  // A page numbered 0 skips the check, as one mark for number 0 would shut out every later page of
  // that kind.
  if (page.number != 0 && !FirstTime(page.number)) return;
  Take(page.dict, EntryOf(page.dict, "Annots"), 0);
  const int resourceLevels = later_.drawing ? 2 : 1;
  // Pages 5 and 6 under parent 2, both without resources of their own, cost one lookup: the first
  // marks 2 in read_ and the second finds it marked.
  if (const ZosObj* own = EntryOf(page.dict, "Resources")) {
    Take(page.dict, own, resourceLevels);
  } else if (page.parent == 0 || FirstTime(page.parent)) {
    // ISO 32000-1, 7.7.3.4: an ancestor's, which the other pages of the parent share.
    Hold(FindInheritedAttribute(doc_, page.dict, "Resources"), resourceLevels);
  }
  if (later_.drawing) Take(page.dict, EntryOf(page.dict, "Contents"), 0);
}

void UpdateReadAhead::Read() {
  while (!waiting_.empty()) {
    // Hold appends to waiting_ while the loop runs, so the level is moved out first; the additions
    // form the next round.
    auto level = std::exchange(waiting_, {});
    std::ranges::sort(level);
    // Fetching an object parses it, and so has the document note what it names.
    for (const auto& [number, levels] : level) Hold(doc_.GetObject(number), levels);
  }
}

// NOLINTNEXTLINE(misc-no-recursion): as deep as the levels asked for, two at most
void UpdateReadAhead::Take(const ZosObjPtr& holder, const ZosObj* value, int levels) {
  if (!value) return;
  if (const auto* reference = value->As<objects::ZosRef>()) {
    if (FirstTime(reference->Number())) waiting_.emplace_back(reference->Number(), levels);
    return;
  }
  Hold(ZosObjPtr(holder, value), levels);
}

// NOLINTNEXTLINE(misc-no-recursion): as deep as the levels asked for, two at most
void UpdateReadAhead::Hold(const ZosObjPtr& value, int levels) {
  if (!value || levels == 0) return;
  const ZosObj* container = value.get();
  if (const auto* stream = container->As<objects::ZosStream>()) container = &stream->Dict();
  if (const auto* dict = container->As<objects::ZosDict>()) {
    for (const auto& entry : dict->Entries()) Take(value, entry.second.get(), levels - 1);
  } else if (const auto* array = container->As<objects::ZosArray>()) {
    for (const auto& item : array->Items()) Take(value, item.get(), levels - 1);
  }
}

bool UpdateReadAhead::FirstTime(std::uint32_t number) {
  // Numbers past the table's size when this object was made are refused, which also keeps the
  // index in range.
  if (number >= read_.size() || read_[number]) return false;
  read_[number] = true;
  return true;
}

}  // namespace zel::pivra::processor
