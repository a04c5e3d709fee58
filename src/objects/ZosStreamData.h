// Where a stream's bytes live. Streams read from a file keep only their place in it, so that a document's
// data is read when it is used and copied through without being held.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/ZosObj.h"
#include "objects/ZosSink.h"

namespace zel::pivra::platform {
class File;
}

namespace zel::pivra::objects {

class Decryptor;

class ZosStreamData {
 public:
  virtual ~ZosStreamData() = default;
  // The length of the bytes as stored.
  virtual std::uint64_t Size() const = 0;
  // The bytes as stored (still encrypted when the file is). Throws ZosDoc::InvalidPDFFile when the file no
  // longer holds them.
  virtual std::string Read() const = 0;
  // Appends the stored bytes to the sink, in pieces when they are large.
  virtual void CopyTo(ZosSink& sink) const { sink.Append(Read()); }
  // The bytes with the file's encryption removed.
  virtual std::string ReadDecrypted() const { return Read(); }
};

class ZosMemoryData final : public ZosStreamData {
 public:
  explicit ZosMemoryData(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::string Read() const override { return bytes_; }
  void CopyTo(ZosSink& sink) const override { sink.Append(bytes_); }
  const std::string& Bytes() const& { return bytes_; }
  const std::string& Bytes() const&& = delete;

 private:
  std::string bytes_;
};

// A stretch of an open file, decrypted on demand with the key of its object.
class ZosFileData final : public ZosStreamData {
 public:
  ZosFileData(std::shared_ptr<const platform::File> file, std::uint64_t offset, std::uint64_t size,
              std::shared_ptr<const Decryptor> decryptor, ZosObjectId id);
  std::uint64_t Size() const override { return size_; }
  std::string Read() const override;
  void CopyTo(ZosSink& sink) const override;
  std::string ReadDecrypted() const override;

 private:
  std::shared_ptr<const platform::File> file_;
  std::uint64_t offset_;
  std::uint64_t size_;
  std::shared_ptr<const Decryptor> decryptor_;
  ZosObjectId id_;
};

inline std::shared_ptr<const ZosStreamData> MakeMemoryData(std::string bytes) {
  return std::make_shared<ZosMemoryData>(std::move(bytes));
}

}  // namespace zel::pivra::objects
