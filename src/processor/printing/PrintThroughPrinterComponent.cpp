#include "processor/printing/PrintThroughPrinterComponent.h"

#include <pivra/PDFProcessor.h>

#include <charconv>

#include "platform/LocalServer.h"
#include "processor/printing/PrinterCall.h"

namespace zel::pivra::processor {
namespace {

bool IsZero(std::string_view word) {
  if (word.starts_with("0x") || word.starts_with("0X")) word.remove_prefix(2);
  std::uint64_t value = 1;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  return error == std::errc() && end == word.data() + word.size() && value == 0;
}

}  // namespace

void PrintThroughPrinterComponent(const std::string& input, const PrintRequest& request) {
  const platform::LocalServerCall call{
      std::string(kPrinterProgId),
      std::string(kPrintFileMethod),
      {input, request.printer, std::to_string(request.firstPage), std::to_string(request.lastPage),
       request.fitToPage ? "1" : "0", std::to_string(request.copies), std::string(kPrintFileToken)}};
  const auto results = platform::CallLocalServer(call);
  // Only exactly S_OK with the result code 0 is a print; what the component reported is not passed on.
  if (!results || results->size() != 2 || !IsZero((*results)[0]) || !IsZero((*results)[1])) {
    throw CPDFProcException(prcResult::kPrintFailed);
  }
}

}  // namespace zel::pivra::processor
