// Decrypting: every object of the input under its own number, its stream data in plain form, without the
// Encrypt dictionary. The input's storage (cross-reference and object streams, linearisation) stays behind;
// the members of object streams become ordinary objects.
#include <pivra/PDFProcessor.h>

#include "processor/core/CatchMap.h"
#include "processor/rewriting/ListedObjects.h"
#include "processor/rewriting/RewriteFrame.h"
#include "processor/rewriting/Rewrites.h"
#include "processor/rewriting/ZosDocumentDecryptor.h"
#include "processor/writing/CObjectsWriter.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

using objects::ZosDoc;
using objects::ZosObjectId;
using objects::ZosXrefEntry;

void DecryptDocument(const std::string& input, const std::string& output, const std::string& password) {
  RunBody(WrongPasswordIs::kInvalidPassword, [&] {
    ZosDoc doc(input, password);
    doc.KeepNamesBeyondTable();
    const TrailerDictionary root = FindTrailerDictionary(doc, "Root");
    if (!root) throw CPDFProcException(prcResult::kInvalidFileFormat);
    // A file without encryption is left as it is, and so is the output.
    if (!doc.GetDecryptor()) return;
    RequireOwnerPassword(doc);
    const TrailerDictionary info = FindTrailerDictionary(doc, "Info");
    const std::uint32_t encryptNumber = FindTrailerDictionary(doc, "Encrypt").number;

    WorkFile work(output, {input});
    CObjectsWriter writer(work, input);
    WriteFileHeader(work, doc.GetVersion());
    ZosDocumentDecryptor decryptor;
    const FileStructure structure(doc);
    ListedObjects listed(doc);
    const objects::ZosNull null;
    for (std::uint32_t number = 1; number < doc.GetSize(); ++number) {
      // Free numbers, and those that no section lists, are null objects (ISO 32000-1, 7.3.10).
      const ZosXrefEntry* entry = doc.Xref().Find(number);
      if (!entry || entry->kind == ZosXrefEntry::Kind::kFree) {
        writer.WriteIndirect(number, null);
        continue;
      }
      if (number == encryptNumber) continue;
      // An object that cannot be read, where nothing reaches it, is read as null and written so.
      const objects::ZosObjPtr object = listed.Read(number);
      if (!object || structure.Holds(number, *object)) continue;
      WriteRewrittenObject(writer, doc, {number, doc.GetGeneration(number)}, *object, decryptor);
    }

    // What the trailer holds directly becomes an object of its own, once every object has been read.
    AddedNumbers added(doc);
    const auto place = [&](const TrailerDictionary& entry) -> ZosObjectId {
      if (entry.number != 0) return {entry.number, doc.GetGeneration(entry.number)};
      if (!entry.direct) return {};
      const ZosObjectId id{added.Take(), 0};
      WriteRewrittenObject(writer, doc, id, *entry.direct, decryptor);
      return id;
    };
    const ZosObjectId rootId = place(root);
    const ZosObjectId infoId = place(info);
    writer.WriteXrefAndTrailer(rootId, infoId, {}, XrefGaps::kFillWithFree);
    work.Commit();
  });
}

}  // namespace zel::pivra::processor
