// Encrypting: every object of the input under its own number, its strings and streams encrypted with its
// key, and a new Encrypt dictionary. The input's storage (cross-reference and object streams, linearisation)
// stays behind; the members of object streams become ordinary objects. Nothing of the input is copied to
// the disk in the clear.
#include <pivra/PDFProcessor.h>

#include "objects/security/PermissionFlags.h"
#include "objects/security/StandardSecurityHandler.h"
#include "processor/core/CatchMap.h"
#include "processor/rewriting/ListedObjects.h"
#include "processor/rewriting/RewriteFrame.h"
#include "processor/rewriting/Rewrites.h"
#include "processor/rewriting/ZosDocumentEncryptor.h"
#include "processor/writing/CObjectsWriter.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

using objects::EncryptionMode;
using objects::ZosDoc;
using objects::ZosObjectId;

namespace {

// RC4 with 40-bit keys needs PDF 1.3 (ISO 32000-1, 7.6.1, V 1), with 128-bit keys PDF 1.4 (V 2).
ZosDoc::Version EncryptedVersion(ZosDoc::Version version, EncryptionMode mode) {
  const int least = mode == EncryptionMode::k128Bit ? 4 : 3;
  if (version.major == 1 && version.minor < least) version.minor = least;
  return version;
}

bool IsEncrypted(ZosDoc& doc) {
  const objects::ZosObjPtr encrypt = doc.GetEncrypt();
  return doc.GetDecryptor() || (encrypt && !encrypt->Is<objects::ZosNull>());
}

}  // namespace

void EncryptDocument(const std::string& input, const std::string& output, const EncryptionRequest& request) {
  if (request.mode != EncryptionMode::k40Bit && request.mode != EncryptionMode::k128Bit) {
    throw CPDFProcException(prcResult::kInvalidParameter);
  }
  RunBody(WrongPasswordIs::kEncrypted, [&] {
    ZosDoc doc(input, "");
    doc.KeepNamesBeyondTable();
    if (IsEncrypted(doc)) throw CPDFProcException(prcResult::kEncrypted);
    const TrailerDictionary root = FindTrailerDictionary(doc, "Root");
    if (!root) throw CPDFProcException(prcResult::kInvalidFileFormat);
    const TrailerDictionary info = FindTrailerDictionary(doc, "Info");
    const std::int32_t permissions = objects::ComputePermissionFlags(request.mode, request.permissions);

    WorkFile work(output, {input});
    CObjectsWriter writer(work, input);
    WriteFileHeader(work, EncryptedVersion(doc.GetVersion(), request.mode));
    const objects::StandardSecurityHandler handler(request.mode, permissions, request.ownerPassword,
                                                   request.userPassword, writer.GetFirstIdBytes());
    ZosDocumentEncryptor encryptor(handler);
    const FileStructure structure(doc);
    ListedObjects listed(doc);
    for (std::uint32_t number = 1; number < doc.GetSize(); ++number) {
      const objects::ZosObjPtr object = listed.Read(number);
      // A null object is no object: references to it read null all the same (ISO 32000-1, 7.3.10).
      if (!object || object->Is<objects::ZosNull>() || structure.Holds(number, *object)) continue;
      const ZosObjectId id{number, doc.GetGeneration(number)};
      encryptor.SetObject(id);
      WriteRewrittenObject(writer, doc, id, *object, encryptor);
    }

    // Every object has been read: what they name is known.
    AddedNumbers added(doc);
    const ZosObjectId encryptId{added.Take(), 0};
    writer.BeginObject(encryptId.number);
    WriteEncryptDictionary(work, handler);
    writer.EndObject();
    // What the trailer holds directly becomes an object of its own.
    const auto place = [&](const TrailerDictionary& entry) -> ZosObjectId {
      if (entry.number != 0) return {entry.number, doc.GetGeneration(entry.number)};
      if (!entry.direct) return {};
      const ZosObjectId id{added.Take(), 0};
      encryptor.SetObject(id);
      WriteRewrittenObject(writer, doc, id, *entry.direct, encryptor);
      return id;
    };
    const ZosObjectId rootId = place(root);
    const ZosObjectId infoId = place(info);
    writer.WriteXrefAndTrailer(rootId, infoId, encryptId, XrefGaps::kFillWithFree);
    work.Commit();
  });
}

}  // namespace zel::pivra::processor
