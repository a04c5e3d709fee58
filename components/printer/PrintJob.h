// One job handed to a print server.
#pragma once

#include <cstdint>
#include <string>

namespace zel::pivra::printer {

struct PrintJob {
  std::string file;
  std::string printer;  // a queue's name or an IPP address ("ipp://host:631/printers/name"); empty: the default
  std::int32_t firstPage = 0;
  std::int32_t lastPage = -1;  // from 0; negative: to the end
  std::int32_t copies = 1;
  bool fitToPage = false;
};

// Submits the file and returns 0 when the server took the job, else the server's IPP status code, or
// kNoPrinter when there is no default printer or the address cannot be reached.
inline constexpr int kNoPrinter = 1;
int SubmitJob(const PrintJob& job);

}  // namespace zel::pivra::printer
