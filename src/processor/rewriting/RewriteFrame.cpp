/*
 * Encrypting and optimising share these steps: the header, the lookup of the trailer's
 * dictionaries, numbers for added objects, and the writing of one object with a Length that fits
 * its data. FileStructure looks for the hint stream once, when it is made, so that Holds can then
 * tell object by object what belongs to the input's own storage.
 */
#include "processor/rewriting/RewriteFrame.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <limits>
#include <string>

#include "objects/Limits.h"
#include "objects/ZosModifier.h"
#include "objects/ZosStreamData.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosInteger;
using objects::ZosName;
using objects::ZosObj;
using objects::ZosRef;
using objects::ZosStream;
using objects::ZosXrefEntry;

void WriteFileHeader(PdfOutput& output, ZosDoc::Version version) {
  // A header whose digits are not digits gives a version that readers know.
  if (version.major < 1 || version.major > 9 || version.minor < 0 || version.minor > 9) version = {1, 4};
  std::string text = "%PDF-0.0\n%\xE2\xE3\xCF\xD3\n";
  // Indexes 5 and 7 are the two zeros of "%PDF-0.0". One character holds each digit, which is why
  // the range is checked first: version 1.7 puts '1' and '7' there.
  text[5] = static_cast<char>('0' + version.major);
  text[7] = static_cast<char>('0' + version.minor);
  output.Append(text);
}

void RequireOwnerPassword(const ZosDoc& doc) {
  if (doc.GetPermissions() != -4) throw CPDFProcException(prcResult::kOwnerPasswordRequired);
}

// A dictionary held directly comes back with number 0 and a pointer into the document's trailer,
// so the document must outlive the result. One behind references comes back as a number alone.
TrailerDictionary FindTrailerDictionary(ZosDoc& doc, std::string_view key) {
  const ZosObj* value = doc.Trailer().Get(key);
  if (!value) return {};
  if (const auto* dict = value->As<ZosDict>()) return {0, dict};
  objects::ZosObjPtr held;
  std::uint32_t number = 0;
  // The number kept is that of the last reference: if the trailer names 5, and object 5 is itself
  // a reference to 8, the result is 8. The hop limit ends a ring of references, whose value is
  // then still a reference and gives an empty result. `held` keeps the fetched object alive while
  // `value` points into it.
  for (int hops = 0; value && value->Is<ZosRef>() && hops < objects::limits::kMaxReferenceHops; ++hops) {
    number = value->As<ZosRef>()->Number();
    held = doc.GetObject(number);
    value = held.get();
  }
  if (number == 0 || !value->Is<ZosDict>()) return {};
  return {number, nullptr};
}

AddedNumbers::AddedNumbers(const objects::ZosDoc& doc)
    : named_(doc.NamesBeyondTable()), next_(std::max(doc.GetSize(), 1u)) {}

// With a table size of 10 and the numbers 10 and 12 already named, the calls give 11, then 13.
// Taking 10 would make an existing reference to a lacking object point to the new one.
std::uint32_t AddedNumbers::Take() {
  while (named_->contains(next_)) ++next_;
  return next_++;
}

namespace {

bool IsStreamOfType(const ZosObj& object, std::string_view type) {
  const auto* stream = object.As<ZosStream>();
  const ZosObj* value = stream ? stream->Dict().Get("Type") : nullptr;
  return value && value->Is<ZosName>() && value->As<ZosName>()->Value() == type;
}

bool IsLinearizationDictionary(const ZosObj& object) {
  const auto* dict = object.As<ZosDict>();
  return dict && dict->Has("Linearized");
}

}  // namespace

FileStructure::FileStructure(ZosDoc& doc) {
  // The parameter dictionary is the first object of a linearised file (ISO 32000-1, F.2); its H entry gives
  // the offset of the hint stream, which no reference names.
  const auto& xref = doc.Xref();
  std::uint32_t first = 0;
  std::uint64_t firstOffset = std::numeric_limits<std::uint64_t>::max();
  for (std::uint32_t number = 1; number < xref.Size(); ++number) {
    const ZosXrefEntry* entry = xref.Find(number);
    // The first object is the one with the lowest offset, which need not have the lowest number.
    if (entry && entry->kind == ZosXrefEntry::Kind::kInFile && entry->offset < firstOffset) {
      first = number;
      firstOffset = entry->offset;
    }
  }
  if (first == 0) return;
  const objects::ZosObjPtr parameters = doc.GetObject(first);
  if (!IsLinearizationDictionary(*parameters)) return;
  const auto* hints = parameters->As<ZosDict>()->Get("H");
  const auto* array = hints ? hints->As<objects::ZosArray>() : nullptr;
  const auto* offset = array && array->Get(0) ? array->Get(0)->As<ZosInteger>() : nullptr;
  if (!offset || offset->Value() < 0) return;
  // The offset counts from the start of the file; the table's offsets count from the header.
  const auto hintOffset = static_cast<std::uint64_t>(offset->Value());
  for (std::uint32_t number = 1; number < xref.Size(); ++number) {
    const ZosXrefEntry* entry = xref.Find(number);
    // Either way of counting is accepted. With a header 20 bytes into the file, an H offset of 520
    // matches an entry at 500 as well as one at 520.
    if (entry && entry->kind == ZosXrefEntry::Kind::kInFile &&
        (entry->offset == hintOffset || entry->offset + doc.HeaderOffset() == hintOffset)) {
      hintStream_ = number;
      return;
    }
  }
}

bool FileStructure::Holds(std::uint32_t number, const ZosObj& object) const {
  return IsStreamOfType(object, "XRef") || IsStreamOfType(object, "ObjStm") || IsLinearizationDictionary(object) ||
         (number == hintStream_ && object.Is<ZosStream>());
}

// Null means that the stream's own Length is right, so a copy is made only when it is needed. A
// Length of 90 over 100 bytes of data gives a clone with a direct Length of 100; a missing Length
// is filled in likewise.
std::unique_ptr<ZosObj> WithTrueLength(ZosDoc& doc, const ZosStream& stream) {
  const std::uint64_t size = stream.Data().Size();
  const ZosObj* length = stream.Dict().Get("Length");
  objects::ZosObjPtr held;
  if (length && length->Is<ZosRef>()) {
    held = doc.GetObject(length->As<ZosRef>()->Number());
    length = held.get();
  }
  const auto* integer = length ? length->As<ZosInteger>() : nullptr;
  // The sign is tested before the cast, which would turn a negative Length into a huge unsigned
  // number.
  if (integer && integer->Value() >= 0 && static_cast<std::uint64_t>(integer->Value()) == size) return nullptr;
  auto copy = stream.Clone();
  copy->As<ZosStream>()->Dict().Set("Length", std::make_unique<ZosInteger>(static_cast<std::int64_t>(size)));
  return copy;
}

void WriteRewrittenObject(CObjectsWriter& writer, ZosDoc& doc, objects::ZosObjectId id, const ZosObj& object,
                          objects::ZosModifier& modifier) {
  std::unique_ptr<ZosObj> fitted;
  if (const auto* stream = object.As<ZosStream>()) fitted = WithTrueLength(doc, *stream);
  writer.WriteIndirect(id.number, id.generation, fitted ? *fitted : object, modifier);
}

}  // namespace zel::pivra::processor
