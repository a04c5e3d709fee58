// What the three whole-file rewrites share: the header, the trailer's dictionaries, the objects that
// belong to the input's storage rather than its content, and the writing of one object.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>

#include "objects/ZosDoc.h"
#include "objects/ZosModifier.h"
#include "processor/writing/CObjectsWriter.h"
#include "processor/writing/PdfOutput.h"

namespace zel::pivra::processor {

// "%PDF-" with the version, and a comment of four bytes above 127 that marks the file as binary
// (ISO 32000-1, 7.5.2).
void WriteFileHeader(PdfOutput& output, objects::ZosDoc::Version version);

// Raises -20 unless every permission is held: the document is unencrypted, was opened with its owner
// password, or its P grants everything (-4), as the other operations that need the owner's rights judge it.
void RequireOwnerPassword(const objects::ZosDoc& doc);

// An entry of the trailer that names a dictionary: the number of the object that holds it, or the
// dictionary itself when the trailer holds it directly (which a new file writes as an object of its own).
struct TrailerDictionary {
  std::uint32_t number = 0;
  const objects::ZosDict* direct = nullptr;
  explicit operator bool() const { return number != 0 || direct != nullptr; }
};
// Nothing when the entry is absent or names anything but a dictionary.
TrailerDictionary FindTrailerDictionary(objects::ZosDoc& doc, std::string_view key);

// The numbers of the objects that a rewrite keeping the input's numbers adds: from the input's table size on,
// leaving out every number that the input names beyond it (ZosDoc::NamesBeyondTable, kept from before the objects
// were read), so that a reference to nothing keeps meaning null (ISO 32000-1, 7.3.10).
class AddedNumbers {
 public:
  explicit AddedNumbers(const objects::ZosDoc& doc);
  std::uint32_t Take();

 private:
  std::shared_ptr<const std::set<std::uint32_t>> named_;
  std::uint32_t next_;
};

// The objects that describe how the input is stored, not what it holds: cross-reference streams, object
// streams (ISO 32000-1, 7.5.7, 7.5.8) and a linearised file's parameter dictionary and hint stream
// (Annex F). A rewrite writes its own storage, in which they would be false.
class FileStructure {
 public:
  explicit FileStructure(objects::ZosDoc& doc);
  bool Holds(std::uint32_t number, const objects::ZosObj& object) const;

 private:
  std::uint32_t hintStream_ = 0;
};

// A copy of the stream with the data's length as a direct Length, or null when the dictionary tells that
// length already.
std::unique_ptr<objects::ZosObj> WithTrueLength(objects::ZosDoc& doc, const objects::ZosStream& stream);

// Writes the object under the id through the modifier. A stream whose Length disagrees with its data
// (which the reader then finds by its "endstream") is written with the length of the data.
void WriteRewrittenObject(CObjectsWriter& writer, objects::ZosDoc& doc, objects::ZosObjectId id,
                          const objects::ZosObj& object, objects::ZosModifier& modifier);

}  // namespace zel::pivra::processor
