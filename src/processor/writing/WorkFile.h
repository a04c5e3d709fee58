// A result built out of sight: the bytes go to a work file beside the output, which takes the output's
// place in one rename once it is complete. Where the output's folder takes no new file, or the output is a
// pipe or a device, the work file lies in the temporary folder and its bytes are copied over the output.
// Until then the output, and every input, stay as they were; a work file that is not committed is removed.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/ZosModifier.h"
#include "platform/OutputFile.h"
#include "processor/writing/PdfOutput.h"

namespace zel::pivra::processor {

class WorkFile final : public PdfOutput {
 public:
  // `inputs` are the files the result is made from: a result that replaces one of them is put on the
  // disk before it takes its place. Raises -17 when no work file can be made.
  explicit WorkFile(const std::string& output, std::initializer_list<std::string> inputs = {});
  WorkFile(const std::string& output, const std::vector<std::string>& inputs);
  ~WorkFile() override;
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Bytes written so far.
  std::uint64_t Position() const override { return file_->Position() + Pending(); }
  // Where the bytes are going, for a body that reads back what it wrote.
  const std::string& Path() const& { return file_->Path(); }
  const std::string& Path() const&& = delete;
  // Writes what is buffered, so that Path() can be read.
  void Flush();
  // Appends `length` bytes of the file from the offset on, within the system where it can; returns the bytes
  // copied, fewer only when the file ends first. Raises -17 when the copy cannot be written.
  std::uint64_t CopyFrom(const platform::File& source, std::uint64_t offset, std::uint64_t length);
  // Leaves a hole of `bytes` zeros, which take no room on the disk, before what is written next.
  void Skip(std::uint64_t bytes);

  // Closes the work file and puts it in the output's place. Raises -17 when a write, the sync, the rename
  // or the copy fails; the output is then as it was, unless the copy over it had begun.
  void Commit();

 private:
  void Overflow(std::string_view bytes) override;
  void Open(const std::string& output, const std::vector<std::string>& inputs);
  std::size_t Pending() const { return static_cast<std::size_t>(WindowNext() - pending_.get()); }
  void WritePending();
  void WriteThrough(std::string_view bytes);

  // Writers append a token at a time; the tokens are gathered in this window and go on in large pieces.
  static constexpr std::size_t kPendingBytes = std::size_t{64} * 1024;
  std::unique_ptr<char[]> pending_ = std::make_unique_for_overwrite<char[]>(kPendingBytes);

  std::string target_;          // the output, its links followed
  bool replacesInput_ = false;  // the target is one of the inputs
  bool copyInPlace_ = false;    // copied over the target, not renamed: a pipe, a device, or in a closed folder
  bool committed_ = false;
  std::optional<platform::OutputFile> file_;
};

}  // namespace zel::pivra::processor
