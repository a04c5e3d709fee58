// Optimising: a new file of the objects that the trailer reaches, written in the order of their old
// numbers and numbered 1, 2, 3, ... in that order; unreferenced objects, older revisions and the input's own
// storage (cross-reference and object streams, linearisation) are left behind.
#include <pivra/PDFProcessor.h>

#include <optional>

#include "objects/ZosModifier.h"
#include "objects/security/Decryptor.h"
#include "processor/core/CatchMap.h"
#include "processor/rewriting/ReachableObjects.h"
#include "processor/rewriting/RewriteFrame.h"
#include "processor/rewriting/Rewrites.h"
#include "processor/rewriting/ZosDocumentEncryptor.h"
#include "processor/rewriting/ZosReferenceLinearizer.h"
#include "processor/writing/CObjectsWriter.h"
#include "processor/writing/DocumentHandOver.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

using objects::ZosDoc;
using objects::ZosObj;
using objects::ZosObjectId;

namespace {

// How the objects of the input get their numbers in the new file, and what changes as they are written.
class Renumbering {
 public:
  // The reachable numbers, mapped to themselves in an encrypted document, else densely.
  Renumbering(ZosDoc& doc, const ObjectNumberSet& reachable, std::uint32_t encryptNumber)
      : doc_(doc),
        lastDense_(static_cast<std::uint32_t>(reachable.Size())),
        encryptNumber_(encryptNumber),
        map_(BuildRenumberMap(reachable, doc.GetSize(), doc.GetDecryptor() ? Numbering::kKeep : Numbering::kDense)),
        linearizer_(map_),
        added_(doc) {
    // An encrypted document keeps its numbers, on which its keys depend. Its strings, which the reader holds
    // decrypted, are encrypted again; its stream data, copied as stored, is encrypted still.
    if (const auto& decryptor = doc.GetDecryptor()) encryptor_.emplace(decryptor->FileKey(), StreamBytes::kAsStored);
  }

  bool KeepsNumbers() const { return encryptor_.has_value(); }

  ZosObjectId NewId(std::uint32_t number) const {
    if (KeepsNumbers()) return {number, doc_.GetGeneration(number)};
    return {map_.Find(number), 0};
  }

  // Whether the object goes into the new file. A reference to a number the input lacks is one to null
  // (ISO 32000-1, 7.3.10): the null object is written, except for numbers beyond the input's table under
  // kept numbers, whose cross-reference section would have to reach them.
  bool Writes(std::uint32_t number, const ZosObj& object) const {
    return !KeepsNumbers() || number < doc_.GetSize() || !object.Is<objects::ZosNull>();
  }

  // The modifier for the object written under the id; 0 for a dictionary that the trailer holds directly.
  objects::ZosModifier& For(std::uint32_t oldNumber, ZosObjectId id) {
    if (!encryptor_) return linearizer_;
    // The Encrypt dictionary's own strings are never encrypted (ISO 32000-1, 7.6.1).
    if (oldNumber != 0 && oldNumber == encryptNumber_) return plain_;
    encryptor_->SetObject(id);
    return *encryptor_;
  }

  // A number after the objects of the walk, for a dictionary that the trailer holds directly.
  std::uint32_t TakeAddedNumber() { return KeepsNumbers() ? added_.Take() : ++lastDense_; }

 private:
  ZosDoc& doc_;
  std::uint32_t lastDense_;  // the last number given densely
  std::uint32_t encryptNumber_;
  RenumberMap map_;
  ZosReferenceLinearizer linearizer_;
  std::optional<ZosDocumentEncryptor> encryptor_;
  objects::ZosModifier plain_{objects::ZosModifier::Kinds::None()};
  AddedNumbers added_;
};

}  // namespace

void OptimizeDocument(const std::string& input, const std::string& output, const std::string& password,
                      DocumentHandOver* handOver) {
  RunBody(WrongPasswordIs::kInvalidPassword, [&] {
    std::unique_ptr<ZosDoc> opened = handOver ? handOver->Take(input, password) : nullptr;
    if (!opened) opened = std::make_unique<ZosDoc>(input, password);
    ZosDoc& doc = *opened;
    RequireOwnerPassword(doc);
    // An encrypted document keeps its numbers; the objects it adds take none that it names beyond them.
    if (doc.GetDecryptor()) doc.KeepNamesBeyondTable();
    const TrailerDictionary root = FindTrailerDictionary(doc, "Root");
    if (!root) throw CPDFProcException(prcResult::kInvalidFileFormat);
    const TrailerDictionary info = FindTrailerDictionary(doc, "Info");
    const TrailerDictionary encrypt = doc.GetDecryptor() ? FindTrailerDictionary(doc, "Encrypt") : TrailerDictionary{};

    WorkFile work(output, {input});
    CObjectsWriter writer(work, input);
    WriteFileHeader(work, doc.GetVersion());

    // What the catalog, the Encrypt and the information dictionaries reach; then those objects in the order
    // of their old numbers, each fetched again as it is written, so that only one is held at a time.
    // The walk's own tables go before the writing starts. The writing keeps nothing it fetches: what the
    // walk left in the cache is then still there when its number comes, where keeping each object written
    // would push out every one before it is reached in a document larger than the cache.
    const ObjectNumberSet reachable = [&] {
      ReachableObjects walk(doc);
      for (const TrailerDictionary* start : {&root, &encrypt, &info}) {
        if (start->number != 0) walk.Start(start->number);
        if (start->direct) walk.StartFrom(*start->direct);
      }
      ObjectNumberSet found(doc.GetSize());
      walk.Walk([&](std::uint32_t number, const ZosObj&) { found.Insert(number); });
      return found;
    }();
    Renumbering renumbering(doc, reachable, encrypt.number);
    reachable.ForEachAscending([&](std::uint32_t number) {
      const objects::ZosObjPtr object = doc.ReadObject(number);
      if (!renumbering.Writes(number, *object)) return;
      const ZosObjectId id = renumbering.NewId(number);
      WriteRewrittenObject(writer, doc, id, *object, renumbering.For(number, id));
    });

    // What the trailer holds directly becomes an object of its own after the others.
    const auto place = [&](const TrailerDictionary& entry) -> ZosObjectId {
      if (entry.number != 0) return renumbering.NewId(entry.number);
      if (!entry.direct) return {};
      const ZosObjectId id{renumbering.TakeAddedNumber(), 0};
      WriteRewrittenObject(writer, doc, id, *entry.direct, renumbering.For(0, id));
      return id;
    };
    const ZosObjectId rootId = place(root);
    const ZosObjectId infoId = place(info);
    ZosObjectId encryptId;
    if (encrypt.direct) {
      encryptId = {renumbering.TakeAddedNumber(), 0};
      objects::ZosModifier plain(objects::ZosModifier::Kinds::None());
      writer.WriteIndirect(encryptId.number, 0, *encrypt.direct, plain);
    } else if (encrypt.number != 0) {
      encryptId = renumbering.NewId(encrypt.number);
    }
    // An encrypted file's key was derived from its first identifier, which therefore stays.
    if (renumbering.KeepsNumbers()) writer.SetFirstId(doc.FirstId());
    writer.WriteXrefAndTrailer(rootId, infoId, encryptId, XrefGaps::kFillWithFree);
    work.Commit();
  });
}

}  // namespace zel::pivra::processor
