#include "linearizer/ObjectRenumbering.h"

#include "objects/ZosModifier.h"
#include "objects/ZosStreamData.h"
#include "objects/security/Decryptor.h"
#include "objects/security/StandardKeys.h"

namespace zel::pivra::processor {

using objects::ZosObj;

RenumberingModifier::RenumberingModifier(const RenumberMap& map, const objects::ZosDoc& doc,
                                         std::uint32_t encryptNumber)
    : map_(map), references_(map), encryptNumber_(encryptNumber) {
  if (const auto& decryptor = doc.GetDecryptor()) {
    // The file key stays the same: the Encrypt dictionary and the first identifier are carried over.
    fileKey_ = decryptor->FileKey();
    strings_.emplace(fileKey_, StreamBytes::kAsStored);
  }
}

objects::ZosModifier& RenumberingModifier::For(std::uint32_t oldNumber, std::uint32_t newNumber) {
  id_ = {newNumber, 0};
  // The Encrypt dictionary's own strings are never encrypted (ISO 32000-1, 7.6.1).
  encrypts_ = strings_.has_value() && oldNumber != encryptNumber_;
  if (encrypts_) strings_->SetObject(id_);
  return *this;
}

std::unique_ptr<ZosObj> RenumberingModifier::Modify(const ZosObj& object) {
  if (const auto* reference = object.As<objects::ZosRef>()) {
    if (map_.Find(reference->Number()) == 0) return std::make_unique<objects::ZosNull>();
    return references_.Modify(object);
  }
  if (encrypts_ && object.Is<objects::ZosString>()) return strings_->Modify(object);
  return nullptr;
}

std::shared_ptr<const objects::ZosStreamData> RenumberingModifier::ModifyStreamData(const objects::ZosStream& stream) {
  if (!encrypts_ || stream.Data().Size() == 0) return nullptr;
  // The data is stored under the input's number; it is decrypted with that key and encrypted with the new one.
  std::string bytes = stream.Data().ReadDecrypted();
  objects::CryptObjectBytes(fileKey_, id_, bytes);
  return objects::MakeMemoryData(std::move(bytes));
}

void EncryptForObject(const objects::ZosDoc& doc, std::uint32_t number, std::string& bytes) {
  if (const auto& decryptor = doc.GetDecryptor()) objects::CryptObjectBytes(decryptor->FileKey(), {number, 0}, bytes);
}

}  // namespace zel::pivra::processor
