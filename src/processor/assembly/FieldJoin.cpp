#include "processor/assembly/FieldJoin.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <array>

#include "objects/ZosModifier.h"
#include "objects/ZosSink.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosObjPtr;
using objects::ZosString;

namespace {

// What the joined form holds by joining, not by copying the first form's entry. XFA describes the fields of
// its own document only and would stand in for the joined list in readers that honour it.
constexpr std::array<std::string_view, 6> kJoined = {"Fields", "XFA", "DR", "NeedAppearances", "SigFlags", "CO"};

std::optional<std::string> EntryText(objects::ZosDoc& doc, const ZosObjPtr& dict, std::string_view key,
                                     MergeRenumbering& renumbering) {
  const ZosObjPtr value = doc.Get(dict, key);
  if (!value || value->Is<objects::ZosNull>()) return std::nullopt;
  return TextThrough(*value, renumbering);
}

}  // namespace

void FieldJoin::Add(objects::ZosDoc& doc, const ZosObjPtr& catalog, MergeRenumbering& renumbering, MergePlan& plan,
                    std::size_t index) {
  const ZosObjPtr form = doc.Get(catalog, "AcroForm");
  if (!form || form->Is<objects::ZosNull>()) return;
  if (!form->Is<ZosDict>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
  // Fields inherit DA and Q from the form (12.7.3.3); where this form's differ from the joined form's,
  // its top-level fields that lack them get them.
  const std::optional<std::string> appearance = EntryText(doc, form, "DA", renumbering);
  // Q is 0, left-aligned, where no form or field says otherwise.
  const std::string quadding = EntryText(doc, form, "Q", renumbering).value_or("0");
  if (!form_) {
    form_ = TextDict::From(*form->As<ZosDict>(), renumbering, kJoined);
    formAppearance_ = appearance;
    formQuadding_ = quadding;
  }
  JoinSettings(doc, form, renumbering);

  const ZosObjPtr fields = doc.Get(form, "Fields");
  const auto* array = fields ? fields->As<ZosArray>() : nullptr;
  if (!array) return;
  if (index == 0) firstFieldCount_ = array->GetCount();
  for (std::size_t place = 0; place < array->GetCount(); ++place) {
    const objects::ZosObj* entry = array->Get(place);
    const ZosObjPtr field = doc.Resolve(fields, entry);
    if (!field->Is<ZosDict>()) continue;
    std::vector<EntryChange> changes;
    if (const ZosObjPtr title = doc.Get(field, "T"); title && title->Is<ZosString>()) {
      const ZosString& name = *title->As<ZosString>();
      if (const auto renamed = NewName(name.Bytes(), index, place); renamed && *renamed != name.Bytes()) {
        changes.push_back({"T", objects::ToPdfText(ZosString(*renamed, name.IsHex()))});
      }
    }
    const ZosDict& entries = *field->As<ZosDict>();
    if (appearance && appearance != formAppearance_ && !entries.Has("DA")) changes.push_back({"DA", *appearance});
    if (quadding != formQuadding_ && !entries.Has("Q")) changes.push_back({"Q", quadding});
    if (const auto* reference = entry->As<objects::ZosRef>()) {
      for (EntryChange& change : changes) plan.Change(reference->Number(), change.key, std::move(change.text));
      fields_.push_back(ReferenceText(renumbering.NewId(reference->Number())));
    } else {
      objects::ZosStringSink text;
      WriteRevisedDict(text, entries, renumbering, changes);
      fields_.push_back(std::move(text.text));
    }
  }
}

std::optional<std::string> FieldJoin::NewName(const std::string& name, std::size_t index, std::size_t place) {
  if (naming_ == FieldNaming::kUnique) return names_.Claim(name);
  if (index == 0 || !firstFieldCount_) return std::nullopt;
  return AppendDigits(name, *firstFieldCount_ + place);
}

void FieldJoin::JoinSettings(objects::ZosDoc& doc, const ZosObjPtr& form, MergeRenumbering& renumbering) {
  if (const ZosObjPtr resources = doc.Get(form, "DR"); resources && resources->Is<ZosDict>()) {
    JoinResources(doc, resources, renumbering);
  }
  if (const ZosObjPtr value = doc.Get(form, "NeedAppearances"); value && value->Is<objects::ZosBoolean>()) {
    needAppearances_ = needAppearances_ || value->As<objects::ZosBoolean>()->Value();
  }
  if (const ZosObjPtr value = doc.Get(form, "SigFlags"); value && value->Is<objects::ZosInteger>()) {
    sigFlags_ = sigFlags_.value_or(0) | (value->As<objects::ZosInteger>()->Value() & 0xFFFFFFFF);
  }
  if (const ZosObjPtr order = doc.Get(form, "CO"); order && order->Is<ZosArray>()) {
    for (const auto& item : order->As<ZosArray>()->Items()) {
      calculationOrder_.push_back(TextThrough(*item, renumbering));
    }
  }
}

// The joined resources hold every entry of every form's DR; of two entries of one name the earlier counts.
void FieldJoin::JoinResources(objects::ZosDoc& doc, const ZosObjPtr& resources, MergeRenumbering& renumbering) {
  for (const auto& [key, value] : resources->As<ZosDict>()->Entries()) {
    const ZosObjPtr resolved = doc.Resolve(resources, value.get());
    auto found = std::find_if(resourceDicts_.begin(), resourceDicts_.end(),
                              [&wanted = key](const auto& entry) { return entry.first == wanted; });
    if (const auto* dict = resolved->As<ZosDict>(); dict && !resourceOthers_.Get(key)) {
      if (found == resourceDicts_.end()) found = resourceDicts_.insert(resourceDicts_.end(), {key, TextDict()});
      for (const auto& [name, item] : dict->Entries()) {
        if (!found->second.Get(name)) found->second.Set(name, TextThrough(*item, renumbering));
      }
    } else if (found == resourceDicts_.end() && !resourceOthers_.Get(key)) {
      resourceOthers_.Set(key, TextThrough(*value, renumbering));
    }
  }
}

std::uint32_t FieldJoin::Write(CObjectsWriter& writer) const {
  objects::ZosSink& sink = writer.Sink();
  const std::uint32_t number = writer.BeginNewObject();
  sink.Append("<<\n");
  form_->WriteEntries(sink);
  if (!resourceDicts_.empty() || !resourceOthers_.Empty()) {
    sink.Append("/DR <<\n");
    for (const auto& [key, dict] : resourceDicts_) {
      objects::WriteName(sink, key);
      sink.Append(' ' + dict.Text() + '\n');
    }
    resourceOthers_.WriteEntries(sink);
    sink.Append(">>\n");
  }
  if (needAppearances_) sink.Append("/NeedAppearances true\n");
  if (sigFlags_) sink.Append("/SigFlags " + std::to_string(*sigFlags_) + "\n");
  if (!calculationOrder_.empty()) {
    sink.Append("/CO ");
    WriteArrayOfTexts(sink, calculationOrder_);
    sink.Append('\n');
  }
  sink.Append("/Fields ");
  WriteArrayOfTexts(sink, fields_);
  sink.Append("\n>>");
  writer.EndObject();
  return number;
}

}  // namespace zel::pivra::processor
