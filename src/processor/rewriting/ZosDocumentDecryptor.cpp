#include "processor/rewriting/ZosDocumentDecryptor.h"

#include "objects/ZosStreamData.h"

namespace zel::pivra::processor {

std::shared_ptr<const objects::ZosStreamData> ZosDocumentDecryptor::ModifyStreamData(const objects::ZosStream& stream) {
  if (stream.Data().Size() == 0) return nullptr;
  return objects::MakeMemoryData(stream.Data().ReadDecrypted());
}

}  // namespace zel::pivra::processor
