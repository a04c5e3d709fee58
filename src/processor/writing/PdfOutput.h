// Where a writer's PDF text goes, with its position: a work file, or a string in tests.
#pragma once

#include <cstdint>
#include <string>

#include "objects/ZosObj.h"
#include "objects/ZosSink.h"

namespace zel::pivra::processor {

class PdfOutput : public objects::ZosSink {
 public:
  // Bytes written so far: the position at which the next byte lands.
  virtual std::uint64_t Position() const = 0;
};

class StringOutput final : public PdfOutput {
 public:
  std::uint64_t Position() const override { return text.size(); }
  std::string text;

 private:
  void Overflow(std::string_view bytes) override { text.append(bytes); }
};

}  // namespace zel::pivra::processor
