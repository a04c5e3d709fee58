#include "objects/ZosStreamData.h"

#include <algorithm>

#include "objects/Limits.h"
#include "objects/ZosDoc.h"
#include "objects/ZosFileCursor.h"
#include "objects/security/Decryptor.h"
#include "platform/File.h"

namespace zel::pivra::objects {

ZosFileData::ZosFileData(std::shared_ptr<const platform::File> file, std::uint64_t offset, std::uint64_t size,
                         std::shared_ptr<const Decryptor> decryptor, ZosObjectId id)
    : file_(std::move(file)), offset_(offset), size_(size), decryptor_(std::move(decryptor)), id_(id) {}

std::string ZosFileData::Read() const {
  if (size_ > limits::kMaxDecodedBytes) throw ZosLimitExceeded("Stream too long");
  return ReadFileRange(*file_, offset_, static_cast<std::size_t>(size_));
}

void ZosFileData::CopyTo(ZosSink& sink) const {
  constexpr std::size_t kPiece = std::size_t{1024} * 1024;
  for (std::uint64_t done = 0; done < size_;) {
    const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size_ - done));
    const std::string bytes = ReadFileRange(*file_, offset_ + done, piece);
    if (bytes.size() != piece) throw ZosDoc::InvalidPDFFile();
    sink.Append(bytes);
    done += piece;
  }
}

std::string ZosFileData::ReadDecrypted() const {
  std::string bytes = Read();
  if (decryptor_) decryptor_->Decrypt(id_, bytes);
  return bytes;
}

}  // namespace zel::pivra::objects
