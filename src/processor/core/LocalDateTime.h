// The present moment in local time.
#pragma once

#include <cstdint>
#include <string>

#include "processor/core/CDateTime.h"

namespace zel::pivra::core {

class LocalDateTime : public CDateTime {
 public:
  LocalDateTime() : CDateTime(0) {}

  // The low 32 bits of the time value, as the signing tool's command line takes it.
  std::uint32_t GetTime() const noexcept { return static_cast<std::uint32_t>(TimeValue()); }
  std::string GetPDFDateString() const { return ToPDFDate(); }
};

}  // namespace zel::pivra::core
