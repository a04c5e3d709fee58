// Writes the strings and streams of an encrypted document in plain form.
#pragma once

#include <memory>

#include "objects/ZosModifier.h"
#include "objects/ZosObj.h"

namespace zel::pivra::processor {

// The reader holds every string decrypted already; strings are written in hexadecimal, as the encrypting
// side writes them, whatever form they had. Stream data is written with the document's encryption removed,
// with the key of the object it was read from.
class ZosDocumentDecryptor final : public objects::ZosModifier {
 public:
  std::unique_ptr<objects::ZosObj> Modify(const objects::ZosObj& object) override;
  std::shared_ptr<const objects::ZosStreamData> ModifyStreamData(const objects::ZosStream& stream) override;
};

}  // namespace zel::pivra::processor
