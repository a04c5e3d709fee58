// The fonts and encoding of a form's default resources, each written once when first asked for.
#pragma once

#include <cstdint>

#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::marking {

class WidgetFonts {
 public:
  explicit WidgetFonts(processor::CObjectsWriter& writer) : writer_(writer) {}
  std::uint32_t ZapfDingbats();
  std::uint32_t Encoding();  // the differences that make Windows-1252 codes of Helvetica
  std::uint32_t Helvetica();

 private:
  processor::CObjectsWriter& writer_;
  std::uint32_t dingbats_ = 0;
  std::uint32_t encoding_ = 0;
  std::uint32_t helvetica_ = 0;
};

}  // namespace zel::pivra::marking
