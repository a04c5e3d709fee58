// How the objects of each merged document reach the output: the first document's only as revisions, the
// later documents' every one, in number order, so that object n lands on n plus the document's offset.
#include <pivra/PDFProcessor.h>

#include "objects/ZosModifier.h"
#include "objects/ZosSink.h"
#include "objects/ZosStreamData.h"
#include "processor/assembly/MergeAssembler.h"
#include "processor/assembly/MergeText.h"
#include "processor/rewriting/ListedObjects.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosObj;

namespace {

// Object streams and cross-reference streams describe where the objects of their own file lie; their
// members are copied one by one, so they would be false in the output.
bool DescribesItsFile(const ZosObj& object) {
  const auto* stream = object.As<objects::ZosStream>();
  if (!stream) return false;
  const auto* type = stream->Dict().Get("Type");
  const auto* name = type ? type->As<objects::ZosName>() : nullptr;
  return name && (name->Value() == "ObjStm" || name->Value() == "XRef");
}

// A stream's Length is that of the data as the reader found it, which need not be what the file claimed.
void CopyObject(objects::ZosSink& sink, const ZosObj& object, MergeRenumbering& renumbering) {
  const auto* stream = object.As<objects::ZosStream>();
  if (!stream) {
    WriteThrough(sink, object, renumbering);
    return;
  }
  const EntryChange length{"Length", std::to_string(stream->Data().Size())};
  WriteRevisedDict(sink, stream->Dict(), renumbering, {&length, 1});
  sink.Append("\nstream\n");
  stream->Data().CopyTo(sink);
  sink.Append("\nendstream");
}

}  // namespace

void MergeAssembler::WriteRevisions(objects::ZosDoc& doc, MergeRenumbering& renumbering, const MergePlan& plan) {
  plan.ForEachChanged([&](std::uint32_t number, const std::vector<EntryChange>& changes) {
    const objects::ZosObjPtr object = doc.GetObject(number);
    const auto* dict = object->As<ZosDict>();
    if (!dict) return;
    if (number == plan.held) {
      Hold(*dict, number, renumbering, plan, true);
      return;
    }
    writer_.BeginObject(number, doc.GetGeneration(number));
    WriteRevisedDict(writer_.Sink(), *dict, renumbering, changes);
    writer_.EndObject();
  });
}

void MergeAssembler::CopyObjects(objects::ZosDoc& doc, MergeRenumbering& renumbering, const MergePlan& plan) {
  const std::uint32_t size = doc.GetSize();
  ListedObjects listed(doc);
  for (std::uint32_t number = 1; number < size; ++number) {
    const objects::ZosObjPtr object = listed.Read(number);
    if (!object || object->Is<objects::ZosNull>() || DescribesItsFile(*object)) {
      writer_.SkipObjectNumber();
      continue;
    }
    const auto* dict = object->As<ZosDict>();
    if (number == plan.held && dict) {
      if (writer_.ReserveObject() != renumbering.NewId(number).number)
        throw CPDFProcException(prcResult::kInternalError);
      Hold(*dict, number, renumbering, plan, false);
      continue;
    }
    if (writer_.BeginNewObject() != renumbering.NewId(number).number) {
      throw CPDFProcException(prcResult::kInternalError);
    }
    if (dict && plan.Changes(number)) {
      WriteRevisedDict(writer_.Sink(), *dict, renumbering, plan.ChangesOf(number));
    } else {
      CopyObject(writer_.Sink(), *object, renumbering);
    }
    writer_.EndObject();
  }
}

void MergeAssembler::Hold(const ZosDict& dict, std::uint32_t number, MergeRenumbering& renumbering,
                          const MergePlan& plan, bool revision) {
  objects::ZosStringSink text;
  WriteRevisedDict(text, dict, renumbering, plan.ChangesOf(number), DictEnd::kOpen);
  held_ = Held{renumbering.NewId(number), revision, std::move(text.text)};
}

void MergeAssembler::ReleaseHeld(std::optional<objects::ZosObjectId> next) {
  if (!held_) return;
  if (held_->revision) {
    writer_.BeginObject(held_->id.number, held_->id.generation);
  } else {
    writer_.WriteObject(held_->id.number);
  }
  objects::ZosSink& sink = writer_.Sink();
  sink.Append(held_->text);
  if (next) sink.Append("/Next " + ReferenceText(*next) + "\n");
  sink.Append(">>");
  writer_.EndObject();
  held_.reset();
}

}  // namespace zel::pivra::processor
