/*
 * Reads the six information entries of a document, or writes them as an incremental update. Both
 * setters go through SetDocumentInfo, where a single IncrementalUpdate carries the document, the
 * writer and the object numbers from step to step until Commit. Reading and writing both run
 * inside RunBody, so failures leave as CPDFProcException.
 */
#include "processor/info/DocumentInfo.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>

#include "objects/ZosModifier.h"
#include "objects/ZosStreamData.h"
#include "processor/core/CatchMap.h"
#include "processor/info/TextString.h"
#include "processor/info/XmpPacket.h"
#include "processor/writing/FileCopy.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosName;
using objects::ZosString;

namespace {

// An empty value counts as present, because it asks for a removal.
bool AllAbsent(const DocumentInfoValues& values) {
  return std::none_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); });
}

// The six entries follow the dictionary's other entries, in key order: a value given replaces the old
// text, an empty one removes it, and an absent one keeps the old text when it is a string.
void ApplyValues(ZosDoc& doc, const objects::ZosObjPtr& old, ZosDict& info, const DocumentInfoValues& values) {
  for (std::size_t index = 0; index < values.size(); ++index) {
    const std::string_view key = DocumentInfoKeys[index];
    const auto& value = values[index];
    const auto kept = value || !old ? nullptr : doc.Get(old, key);
    // Removing the key first means an empty value needs no branch of its own: nothing below sets
    // the key again.
    info.Remove(key);
    if (value && !value->empty()) {
      info.Set(key, std::make_unique<ZosString>(EncodeUtf16TextString(*value), true));
    } else if (const auto* string = kept ? kept->As<ZosString>() : nullptr) {
      info.Set(key, std::make_unique<ZosString>(string->Bytes()));
    }
  }
}

// A new revision of the information dictionary, with its other entries as they were; a new dictionary when
// the trailer names none.
void ReviseInformation(IncrementalUpdate& update, const DocumentInfoValues& values) {
  const auto old = update.Doc().GetInfo();
  // A revision needs both an object number to write under and a dictionary to start from;
  // otherwise a new object is made below.
  if (update.InfoNumber() != 0 && old && old->Is<ZosDict>()) {
    ApplyValues(update.Doc(), old, update.Revise(update.InfoNumber()), values);
    return;
  }
  ZosDict info;
  // With no old dictionary there is nothing to keep, so only values that are given and not empty
  // are set.
  ApplyValues(update.Doc(), nullptr, info, values);
  const std::uint32_t number = update.Writer().BeginNewObject();
  objects::ZosModifier plain;
  info.Write(update.Sink(), plain);
  update.Writer().EndObject();
  // Records the new object as the information dictionary; without this the update would still hold
  // the previous number.
  update.SetInfoNumber(number);
}

// The catalog's metadata stream, replaced under its own number, or added as a new object.
void WriteMetadata(IncrementalUpdate& update, const DocumentInfoValues& values) {
  ZosDoc& doc = update.Doc();
  const auto catalog = doc.GetRoot();
  // Rejects a document without a page tree dictionary before this function writes any object.
  if (const auto pages = doc.Get(catalog, "Pages"); !pages || !pages->Is<ZosDict>()) {
    throw CPDFProcException(prcResult::kInvalidFileFormat);
  }
  std::string packet = BuildXmpPacket(values);
  auto entries = std::make_unique<ZosDict>();
  entries->Set("Subtype", std::make_unique<ZosName>("XML"));
  // The length has to be read here, before the packet is moved into the stream.
  entries->Set("Length", std::make_unique<objects::ZosInteger>(static_cast<std::int64_t>(packet.size())));
  entries->Set("Type", std::make_unique<ZosName>("Metadata"));
  // Neither compressed nor encrypted, so that tools that do not read PDF can find it (ISO 32000-1, 14.3.2).
  const objects::ZosStream stream(std::move(entries), objects::MakeMemoryData(std::move(packet)));

  const auto* entry = catalog->As<ZosDict>()->Get("Metadata");
  const auto* reference = entry ? entry->As<objects::ZosRef>() : nullptr;
  // Number 0 stands for no reference, either because the entry is absent or because its value is
  // held directly; both lead to a new object.
  const std::uint32_t old = reference ? reference->Number() : 0;
  objects::ZosModifier plain;
  // The old number is reused only if it belongs to a stream that this update has not revised and
  // that is neither the catalog nor the information dictionary. Otherwise the metadata would take
  // the place of an object that serves another purpose.
  if (old != 0 && doc.GetObject(old)->Is<objects::ZosStream>() && !update.IsRevised(old) &&
      old != update.RootNumber() && old != update.InfoNumber()) {
    // Keeping number and generation leaves the catalog's reference valid, so the catalog needs no
    // revision.
    update.Writer().WriteIndirect(old, doc.GetGeneration(old), stream, plain);
    return;
  }
  const std::uint32_t number = update.Writer().BeginNewObject();
  stream.Write(update.Sink(), plain);
  update.Writer().EndObject();
  // A new object is reachable only through the catalog, which therefore has to be revised as well.
  update.ReviseCatalog().Set("Metadata", std::make_unique<objects::ZosRef>(number, std::uint16_t{0}));
}

enum class Metadata { kLeave, kWrite };

void SetDocumentInfo(const std::string& input, const std::string& output, const DocumentInfoValues& values,
                     Metadata metadata) {
  RunBody(WrongPasswordIs::kInvalidPassword, [&] {
    if (AllAbsent(values)) return CopyFileAsIs(input, output);
    IncrementalUpdate update(input, output);
    // Metadata goes first: it compares the old stream's number with InfoNumber, which
    // ReviseInformation may change.
    if (metadata == Metadata::kWrite) WriteMetadata(update, values);
    ReviseInformation(update, values);
    // An exception from either step above skips the commit.
    update.Commit();
  });
}

}  // namespace

DocumentInfoTexts GetDocumentInfoOfFile(const std::string& path, const std::string& password) {
  return RunBody(WrongPasswordIs::kInvalidPassword, [&] {
    DocumentInfoTexts texts;
    ZosDoc doc(path, password);
    const auto info = doc.GetInfo();
    // A document without an information dictionary gives six empty texts, not an error.
    if (!info || !info->Is<ZosDict>()) return texts;
    for (std::size_t index = 0; index < texts.size(); ++index) {
      const auto value = doc.Get(info, DocumentInfoKeys[index]);
      if (const auto* string = value ? value->As<ZosString>() : nullptr) texts[index] = TextStringToWide(*string);
    }
    return texts;
  });
}

void SetDocumentInfoBody(const std::string& input, const std::string& output, const DocumentInfoValues& values) {
  SetDocumentInfo(input, output, values, Metadata::kLeave);
}

void SetDocumentInfoXMPBody(const std::string& input, const std::string& output, const DocumentInfoValues& values) {
  SetDocumentInfo(input, output, values, Metadata::kWrite);
}

}  // namespace zel::pivra::processor
