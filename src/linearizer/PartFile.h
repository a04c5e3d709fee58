// A part of a linearised file that is written before the parts ahead of it are known: it waits in a file of
// the temporary folder until it is joined to the result. The file is removed when the part goes, whether the
// operation succeeded or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/OutputFile.h"
#include "processor/writing/PdfOutput.h"

namespace zel::pivra::processor {

class PartFile final : public PdfOutput {
 public:
  // Raises -17 when no file can be made.
  PartFile();
  ~PartFile() override;
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  std::uint64_t Position() const override { return file_->Position(); }

  // Appends everything written to the part to the output. Raises -17 when the part cannot be read back.
  void CopyTo(PdfOutput& output);

 private:
  void Overflow(std::string_view bytes) override;

  std::optional<platform::OutputFile> file_;
};

}  // namespace zel::pivra::processor
