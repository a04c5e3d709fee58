#include "processor/writing/UpdateReadAhead.h"

#include <utility>

#include "processor/pages/PageTree.h"

namespace zel::pivra::processor {

using objects::ZosObj;
using objects::ZosObjPtr;

void UpdateReadAhead::Catalog() {
  const ZosObjPtr catalog = doc_.GetRoot();
  const ZosObjPtr form = doc_.Get(catalog, "AcroForm");
  Read(form, "Fields", 1);
  Read(form, "DR", 2);
  Read(catalog, "AA", 0);
}

void UpdateReadAhead::Page(const objects::ZosPageEntry& page) {
  if (page.number != 0 && !FirstTime(page.number)) return;
  Read(FindInheritedAttribute(doc_, page.dict, "Resources"), 2);
  Read(page.dict, "Annots", 0);
  Read(page.dict, "Contents", 0);
}

void UpdateReadAhead::Read(const ZosObjPtr& holder, std::string_view key, int levels) {
  if (holder) Read(doc_.Get(holder, key), levels);
}

void UpdateReadAhead::Read(const ZosObjPtr& value, int levels) {
  std::vector<std::pair<ZosObjPtr, int>> pending;
  if (value) pending.emplace_back(value, levels);
  while (!pending.empty()) {
    auto [current, left] = std::move(pending.back());
    pending.pop_back();
    if (left == 0) continue;
    const auto hold = [&](const ZosObj* child) {
      const auto* reference = child->As<objects::ZosRef>();
      if (reference && !FirstTime(reference->Number())) return;
      // Fetching an object parses it, and so has the document note what it names.
      pending.emplace_back(doc_.Resolve(current, child), left - 1);
    };
    const ZosObj* container = current.get();
    if (const auto* stream = container->As<objects::ZosStream>()) container = &stream->Dict();
    if (const auto* dict = container->As<objects::ZosDict>()) {
      for (const auto& entry : dict->Entries()) hold(entry.second.get());
    } else if (const auto* array = container->As<objects::ZosArray>()) {
      for (const auto& item : array->Items()) hold(item.get());
    }
  }
}

bool UpdateReadAhead::FirstTime(std::uint32_t number) {
  if (number >= read_.size() || read_[number]) return false;
  read_[number] = true;
  return true;
}

}  // namespace zel::pivra::processor
