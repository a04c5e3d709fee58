#include "processor/assembly/LayerJoin.h"

#include <array>
#include <string_view>
#include <unordered_set>

#include "objects/ZosSink.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosObjPtr;

namespace {

// The joined default starts every group ON and lists those that start OFF, whatever each document's
// BaseState was; the lists are joined rather than copied.
constexpr std::array<std::string_view, 7> kJoined = {"BaseState", "ON", "OFF", "Order", "RBGroups", "Locked", "AS"};

const ZosArray* ArrayEntry(objects::ZosDoc& doc, const ZosObjPtr& dict, std::string_view key, ZosObjPtr& holder) {
  holder = dict ? doc.Get(dict, key) : nullptr;
  return holder ? holder->As<ZosArray>() : nullptr;
}

void AppendTexts(std::vector<std::string>& texts, const ZosArray* array, MergeRenumbering& renumbering) {
  if (!array) return;
  for (const auto& item : array->Items()) texts.push_back(TextThrough(*item, renumbering));
}

std::unordered_set<std::uint32_t> ReferencedNumbers(const ZosArray* array) {
  std::unordered_set<std::uint32_t> numbers;
  if (!array) return numbers;
  for (const auto& item : array->Items()) {
    if (const auto* reference = item->As<objects::ZosRef>()) numbers.insert(reference->Number());
  }
  return numbers;
}

}  // namespace

void LayerJoin::Add(objects::ZosDoc& doc, const ZosObjPtr& catalog, MergeRenumbering& renumbering) {
  const ZosObjPtr properties = doc.Get(catalog, "OCProperties");
  if (!properties || !properties->Is<objects::ZosDict>()) return;
  ZosObjPtr groupsHolder;
  const ZosArray* groups = ArrayEntry(doc, properties, "OCGs", groupsHolder);
  if (!groups) return;
  AppendTexts(groups_, groups, renumbering);

  ZosObjPtr config = doc.Get(properties, "D");
  if (config && !config->Is<objects::ZosDict>()) config = nullptr;
  if (!configuration_) {
    configuration_ = config ? TextDict::From(*config->As<objects::ZosDict>(), renumbering, kJoined) : TextDict();
  }
  ZosObjPtr onHolder;
  ZosObjPtr offHolder;
  const ZosArray* on = ArrayEntry(doc, config, "ON", onHolder);
  const ZosArray* off = ArrayEntry(doc, config, "OFF", offHolder);
  const ZosObjPtr base = config ? doc.Get(config, "BaseState") : nullptr;
  if (base && base->Is<objects::ZosName>() && base->As<objects::ZosName>()->Value() == "OFF") {
    // Every group of the document that its ON list does not name started hidden.
    const auto shown = ReferencedNumbers(on);
    for (const auto& item : groups->Items()) {
      const auto* reference = item->As<objects::ZosRef>();
      if (reference && !shown.contains(reference->Number())) off_.push_back(TextThrough(*item, renumbering));
    }
  } else {
    AppendTexts(off_, off, renumbering);
  }
  AppendTexts(on_, on, renumbering);
  for (const auto& [key, list] :
       {std::pair{"Order", &order_}, {"RBGroups", &radioButtons_}, {"Locked", &locked_}, {"AS", &automatic_}}) {
    ZosObjPtr holder;
    AppendTexts(*list, ArrayEntry(doc, config, key, holder), renumbering);
  }
}

std::string LayerJoin::Text() const {
  objects::ZosStringSink text;
  objects::ZosSink& sink = text;
  sink.Append("<<\n/OCGs ");
  WriteArrayOfTexts(sink, groups_);
  sink.Append("\n/D <<\n");
  configuration_->WriteEntries(sink);
  for (const auto& [key, list] : {std::pair{"/ON ", &on_},
                                  {"/OFF ", &off_},
                                  {"/Order ", &order_},
                                  {"/RBGroups ", &radioButtons_},
                                  {"/Locked ", &locked_},
                                  {"/AS ", &automatic_}}) {
    if (list->empty()) continue;
    sink.Append(key);
    WriteArrayOfTexts(sink, *list);
    sink.Append('\n');
  }
  sink.Append(">>\n>>");
  return std::move(text.text);
}

}  // namespace zel::pivra::processor
