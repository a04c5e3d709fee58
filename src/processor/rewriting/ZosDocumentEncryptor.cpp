#include "processor/rewriting/ZosDocumentEncryptor.h"

#include <string>

#include "objects/ZosStreamData.h"

namespace zel::pivra::processor {

using objects::ZosObj;
using objects::ZosString;

std::unique_ptr<ZosObj> ZosDocumentEncryptor::Modify(const ZosObj& object) {
  const auto* string = object.As<ZosString>();
  if (!string) return nullptr;
  std::string bytes = string->Bytes();
  Cipher().Crypt(bytes);
  return std::make_unique<ZosString>(std::move(bytes), true);
}

bool ZosDocumentEncryptor::WriteInstead(objects::ZosSink& sink, const ZosObj& object) {
  const auto* string = object.As<ZosString>();
  if (!string) return false;
  std::string bytes = string->Bytes();
  Cipher().Crypt(bytes);
  objects::WriteHexString(sink, bytes);
  return true;
}

std::shared_ptr<const objects::ZosStreamData> ZosDocumentEncryptor::ModifyStreamData(const objects::ZosStream& stream) {
  if (streams_ == StreamBytes::kAsStored || stream.Data().Size() == 0) return nullptr;
  // RC4 keeps the length, so the dictionary's Length stays true.
  std::string bytes = stream.Data().Read();
  Cipher().Crypt(bytes);
  return objects::MakeMemoryData(std::move(bytes));
}

void WriteEncryptDictionary(objects::ZosSink& sink, const objects::StandardSecurityHandler& handler) {
  const auto block = [](const objects::PasswordBlock& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  sink.Append("<<\n/Filter /Standard\n/R ");
  objects::WriteInteger(sink, static_cast<int>(handler.Revision()));
  sink.Append("\n/P ");
  objects::WriteInteger(sink, handler.Permissions());
  sink.Append("\n/V ");
  objects::WriteInteger(sink, handler.Version());
  if (handler.Mode() == objects::EncryptionMode::k128Bit) {
    sink.Append("\n/Length ");
    objects::WriteInteger(sink, handler.KeyLengthBits());
  }
  sink.Append("\n/O ");
  objects::WriteHexString(sink, block(handler.OwnerEntry()));
  sink.Append("\n/U ");
  objects::WriteHexString(sink, block(handler.UserEntry()));
  sink.Append("\n>>\n");
}

}  // namespace zel::pivra::processor
