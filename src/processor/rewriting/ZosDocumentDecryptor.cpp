/*
 * Supplies replacements for strings not yet in hexadecimal and for streams that hold data; a null
 * result leaves the object or its data as it is.
 */
#include "processor/rewriting/ZosDocumentDecryptor.h"

#include "objects/ZosStreamData.h"

namespace zel::pivra::processor {

std::unique_ptr<objects::ZosObj> ZosDocumentDecryptor::Modify(const objects::ZosObj& object) {
  const auto* string = object.As<objects::ZosString>();
  // The bytes are already decrypted, so a hexadecimal string needs no copy.
  if (!string || string->IsHex()) return nullptr;
  return std::make_unique<objects::ZosString>(string->Bytes(), true);
}

std::shared_ptr<const objects::ZosStreamData> ZosDocumentDecryptor::ModifyStreamData(const objects::ZosStream& stream) {
  if (stream.Data().Size() == 0) return nullptr;
  return objects::MakeMemoryData(stream.Data().ReadDecrypted());
}

}  // namespace zel::pivra::processor
