#include "marking/forms/DocumentAction.h"

#include <array>

#include "marking/MarkingFrame.h"
#include "marking/ObjectText.h"
#include "marking/forms/Forms.h"
#include "marking/forms/ScriptText.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::marking {

namespace {

using processor::CPDFProcException;
using processor::prcResult;

constexpr std::array<std::string_view, 5> kEventKeys = {"WP", "DP", "WS", "DS", "DC"};

}  // namespace

void AddDocumentActionBytes(const std::string& input, const std::string& output, std::string_view script,
                            processor::prcJSDocActionType event) {
  RunMarkingBody([&] {
    processor::IncrementalUpdate update(input, output, {.documentActions = true});
    const auto index = static_cast<std::uint32_t>(event);
    if (index >= kEventKeys.size()) throw CPDFProcException(prcResult::kInvalidFileFormat);
    processor::CObjectsWriter& writer = update.Writer();
    const std::uint32_t stream = writer.BeginNewObject();
    writer.Sink().Append("<<\n/Length " + std::to_string(script.size()) + "\n>>\nstream\n");
    writer.Sink().Append(script);
    writer.Sink().Append("\nendstream");
    writer.EndObject();
    const std::uint32_t action = WriteNewObject(writer, "<</S/JavaScript/JS " + Reference(stream) + ">>");
    // The catalog's AA, held directly or by reference, keeps its other events; this one is replaced.
    const auto* held = update.Doc().GetRoot()->As<objects::ZosDict>()->Get("AA");
    const auto* reference = held ? held->As<objects::ZosRef>() : nullptr;
    objects::ZosDict& actions = reference && update.Doc().GetObject(reference->Number())->Is<objects::ZosDict>()
                                    ? update.Revise(reference->Number())
                                    : *update.ReviseEntry(update.ReviseCatalog(), "AA");
    actions.Set(kEventKeys[index], std::make_unique<objects::ZosRef>(action, std::uint16_t{0}));
    update.Commit();
  });
}

void AddDocumentAction(const std::string& input, const std::string& output, std::u16string_view script,
                       processor::prcJSDocActionType event) {
  AddDocumentActionBytes(input, output, ScriptBytes(script), event);
}

}  // namespace zel::pivra::marking
