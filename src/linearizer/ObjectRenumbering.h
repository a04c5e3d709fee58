// How the input's objects are written into the linearised file: each reference under its new number, a
// reference to nothing as null (ISO 32000-1, 7.3.10), and in an encrypted document every string and stream
// encrypted again with the key of its new number (7.6.2), so that the file opens with the same passwords.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "objects/ZosDoc.h"
#include "objects/ZosModifier.h"
#include "processor/rewriting/ObjectNumbers.h"
#include "processor/rewriting/ZosDocumentEncryptor.h"
#include "processor/rewriting/ZosReferenceLinearizer.h"

namespace zel::pivra::processor {

class RenumberingModifier final : public objects::ZosModifier {
 public:
  // `encryptNumber`: the input's Encrypt dictionary, whose strings stay as they are; 0 when there is none.
  RenumberingModifier(const RenumberMap& map, const objects::ZosDoc& doc, std::uint32_t encryptNumber);

  // Makes ready for the input's object written under the new number.
  objects::ZosModifier& For(std::uint32_t oldNumber, std::uint32_t newNumber);

  std::unique_ptr<objects::ZosObj> Modify(const objects::ZosObj& object) override;
  std::shared_ptr<const objects::ZosStreamData> ModifyStreamData(const objects::ZosStream& stream) override;

 private:
  const RenumberMap& map_;
  ZosReferenceLinearizer references_;
  std::span<const std::uint8_t> fileKey_;
  std::optional<ZosDocumentEncryptor> strings_;
  std::uint32_t encryptNumber_;
  objects::ZosObjectId id_;
  bool encrypts_ = false;  // the object being written
};

// Encrypts bytes written under the new number, as every string and stream of an encrypted file is.
void EncryptForObject(const objects::ZosDoc& doc, std::uint32_t number, std::string& bytes);

}  // namespace zel::pivra::processor
