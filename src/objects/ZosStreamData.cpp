#include "objects/ZosStreamData.h"

#include <algorithm>
#include <array>
#include <span>

#include "objects/Limits.h"
#include "objects/ZosDoc.h"
#include "objects/ZosFileCursor.h"
#include "objects/ZosSink.h"
#include "objects/security/Decryptor.h"
#include "platform/File.h"

namespace zel::pivra::objects {

ZosFileData::ZosFileData(std::shared_ptr<const platform::File> file, std::uint64_t offset, std::uint64_t size,
                         std::shared_ptr<const Decryptor> decryptor, ZosObjectId id)
    : file_(std::move(file)), offset_(offset), size_(size), decryptor_(std::move(decryptor)), id_(id) {}

std::string ZosFileData::Read() const {
  if (size_ > limits::kMaxDecodedBytes) throw ZosLimitExceeded("Stream too long");
  std::string bytes = ReadFileRange(*file_, offset_, static_cast<std::size_t>(size_));
  // The data lay inside the file when it was opened: fewer bytes mean that the file shrank since.
  if (bytes.size() != size_) throw ZosDoc::InvalidPDFFile();
  return bytes;
}

void ZosFileData::CopyTo(ZosSink& sink) const {
  // Through one small buffer that stays in the cache, rather than a string as long as the stream.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): each read fills what is used
  std::array<char, std::size_t{16} * 1024> piece;
  for (std::uint64_t done = 0; done < size_;) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), size_ - done));
    if (file_->ReadAt(offset_ + done, std::span<char>(piece.data(), wanted)) != wanted) throw ZosDoc::InvalidPDFFile();
    sink.Append(std::string_view(piece.data(), wanted));
    done += wanted;
  }
}

std::string ZosFileData::ReadDecrypted() const {
  std::string bytes = Read();
  if (decryptor_) decryptor_->Decrypt(id_, bytes);
  return bytes;
}

}  // namespace zel::pivra::objects
