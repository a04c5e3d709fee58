// Printing by handing the file to the printer component.
#pragma once

#include <cstdint>
#include <string>

namespace zel::pivra::processor {

struct PrintRequest {
  std::string printer;  // a queue's name or an IPP address; empty: the default printer
  std::int32_t firstPage = 0;
  std::int32_t lastPage = -1;  // from 0; negative: to the end
  std::int32_t copies = 1;
  bool fitToPage = false;
};

// Blocks until the component has answered. Every failure, a component that is not registered or that
// refuses the job included, raises -37.
void PrintThroughPrinterComponent(const std::string& input, const PrintRequest& request);

}  // namespace zel::pivra::processor
