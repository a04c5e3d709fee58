// Encrypts the strings and streams of objects as they are written (ISO 32000-1, 7.6.2), with the key of the
// object being written, and writes the Encrypt dictionary of the standard security handler.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "objects/ZosModifier.h"
#include "objects/ZosObj.h"
#include "objects/ZosSink.h"
#include "objects/security/StandardKeys.h"
#include "objects/security/StandardSecurityHandler.h"

namespace zel::pivra::processor {

// Whether stream data is encrypted with the strings, or written as stored because it is encrypted already.
enum class StreamBytes { kEncrypt, kAsStored };

class ZosDocumentEncryptor final : public objects::ZosModifier {
 public:
  // Strings and streams, for a document that gets a new Encrypt dictionary.
  explicit ZosDocumentEncryptor(const objects::StandardSecurityHandler& handler)
      : ZosDocumentEncryptor(handler.FileKey(), StreamBytes::kEncrypt) {}
  // With a document's own file key: its strings, which the reader holds decrypted, are encrypted again,
  // while its stream data, read as stored, is still encrypted.
  ZosDocumentEncryptor(std::span<const std::uint8_t> fileKey, StreamBytes streams)
      : ZosModifier(Kinds{objects::ZosTokenType::kString}),
        fileKey_(fileKey.begin(), fileKey.end()),
        streams_(streams) {}

  // The object whose strings and streams follow; its number and generation make their key.
  void SetObject(objects::ZosObjectId id) {
    id_ = id;
    cipher_.reset();
  }

  // A string becomes its encrypted bytes, written in hexadecimal; everything else is written as it is.
  std::unique_ptr<objects::ZosObj> Modify(const objects::ZosObj& object) override;
  bool WriteInstead(objects::ZosSink& sink, const objects::ZosObj& object) override;
  std::shared_ptr<const objects::ZosStreamData> ModifyStreamData(const objects::ZosStream& stream) override;
  bool WriteStreamDataInstead(objects::ZosSink& sink, const objects::ZosStream& stream) override;

 private:
  const objects::ObjectCipher& Cipher() {
    if (!cipher_) cipher_.emplace(fileKey_, id_);
    return *cipher_;
  }

  objects::CryptKey fileKey_;
  StreamBytes streams_;
  objects::ZosObjectId id_;
  std::optional<objects::ObjectCipher> cipher_;  // the object's key, scheduled at its first string or stream
};

// The Encrypt dictionary for the handler's passwords and permissions (ISO 32000-1, 7.6.3.2, Table 21):
// Filter, R, P, V, Length (128-bit keys only), O and U, one entry a line.
void WriteEncryptDictionary(objects::ZosSink& sink, const objects::StandardSecurityHandler& handler);

}  // namespace zel::pivra::processor
