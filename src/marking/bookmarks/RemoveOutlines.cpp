/*
 * Takes Outlines, and a PageMode that asks for them, out of the catalog in an incremental update.
 * Permissions are checked first, then a document without an outline dictionary is copied and the
 * update is left uncommitted. An encrypted document's catalog is changed in a copy and written
 * through EncryptStrings; a plain one is changed through its revision.
 */
#include "marking/bookmarks/Bookmarks.h"
#include "objects/ZosModifier.h"
#include "objects/security/Decryptor.h"
#include "processor/core/CatchMap.h"
#include "processor/writing/FileCopy.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::marking {

namespace {

using processor::CPDFProcException;
using processor::prcResult;

// The catalog of an encrypted document is read decrypted; its strings are encrypted again for its revision.
// RC4 (the only cipher the reader accepts) undoes itself.
class EncryptStrings final : public objects::ZosModifier {
 public:
  EncryptStrings(const objects::Decryptor& decryptor, objects::ZosObjectId id) : decryptor_(decryptor), id_(id) {}
  std::unique_ptr<objects::ZosObj> Modify(const objects::ZosObj& object) override {
    const auto* string = object.As<objects::ZosString>();
    if (!string) return nullptr;
    std::string bytes = string->Bytes();
    // The key depends on the object's number and generation, so id_ must be the one the catalog is
    // written under.
    decryptor_.Decrypt(id_, bytes);
    return std::make_unique<objects::ZosString>(std::move(bytes), true);
  }

 private:
  const objects::Decryptor& decryptor_;
  objects::ZosObjectId id_;
};

}  // namespace

void RemoveOutlines(const std::string& input, const std::string& output, const std::string& password) {
  processor::RunBody(processor::WrongPasswordIs::kInvalidPassword, [&] {
    processor::IncrementalUpdate update(input, output, {}, processor::EncryptedInput::kAccept, password);
    objects::ZosDoc& doc = update.Doc();
    // The value -4 has all bits set but the lowest two; a value with any other bit cleared is
    // turned away.
    if (doc.GetPermissions() != -4) throw CPDFProcException(prcResult::kOwnerPasswordRequired);
    const auto root = doc.GetRoot();
    if (!doc.Get(root, "Outlines") || !doc.Get(root, "Outlines")->Is<objects::ZosDict>()) {
      processor::CopyFileAsIs(input, output);
      return;
    }
    const objects::ZosObjectId id{update.RootNumber(), doc.GetGeneration(update.RootNumber())};
    const auto& decryptor = doc.GetDecryptor();
    auto copy = root->As<objects::ZosDict>()->CloneDict();
    objects::ZosDict& catalog = decryptor ? *copy : update.ReviseCatalog();
    catalog.Remove("Outlines");
    // UseOutlines would open a panel with nothing in it; other modes stay.
    if (const auto* mode = catalog.Get("PageMode");
        mode && mode->Is<objects::ZosName>() && mode->As<objects::ZosName>()->Value() == "UseOutlines") {
      catalog.Remove("PageMode");
    }
    if (decryptor) {
      EncryptStrings modifier(*decryptor, id);
      // The same number and generation make this object replace the old catalog.
      update.Writer().WriteIndirect(id.number, id.generation, catalog, modifier);
    }
    update.Commit();
  });
}

}  // namespace zel::pivra::marking
