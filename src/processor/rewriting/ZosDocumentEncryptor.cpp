#include "processor/rewriting/ZosDocumentEncryptor.h"

#include <algorithm>
#include <array>
#include <string>

#include "objects/ZosSink.h"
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
  const std::string& clear = string->Bytes();
  const auto* in = reinterpret_cast<const std::uint8_t*>(clear.data());
  // Strings are short: they are encrypted on the stack, and only a long one in a copy of its own.
  constexpr std::size_t kShort = 512;
  if (clear.size() <= kShort) {
    std::array<std::uint8_t, kShort> bytes;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled below
    Cipher().Stream().Crypt(in, bytes.data(), clear.size());
    objects::WriteHexString(sink, std::string_view(reinterpret_cast<const char*>(bytes.data()), clear.size()));
    return true;
  }
  std::string bytes = clear;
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

namespace {

// Passes the bytes on encrypted, each piece where it lands in the sink when that has room, so that stream
// data goes through in the pieces it is read in and is never held whole.
class EncryptingSink final : public objects::ZosSink {
 public:
  EncryptingSink(objects::ZosSink& sink, objects::Rc4 stream) : sink_(sink), stream_(stream) {}

 private:
  void Overflow(std::string_view bytes) override {
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t left = bytes.size(); left != 0;) {
      const std::size_t piece = std::min(left, kPieceBytes);
      if (char* room = sink_.Room(piece)) {
        stream_.Crypt(in, reinterpret_cast<std::uint8_t*>(room), piece);
        sink_.Commit(room + piece);
      } else {
        stream_.Crypt(in, piece_.data(), piece);
        sink_.Append(std::string_view(reinterpret_cast<const char*>(piece_.data()), piece));
      }
      in += piece;
      left -= piece;
    }
  }

  static constexpr std::size_t kPieceBytes = 4096;
  objects::ZosSink& sink_;
  objects::Rc4 stream_;
  std::array<std::uint8_t, kPieceBytes> piece_{};
};

}  // namespace

bool ZosDocumentEncryptor::WriteStreamDataInstead(objects::ZosSink& sink, const objects::ZosStream& stream) {
  if (streams_ == StreamBytes::kAsStored || stream.Data().Size() == 0) return false;
  // RC4 keeps the length, so the dictionary's Length stays true.
  EncryptingSink encrypting(sink, Cipher().Stream());
  stream.Data().CopyTo(encrypting);
  return true;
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
