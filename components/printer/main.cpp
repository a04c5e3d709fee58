// The printer component: a local server program that answers one call, PrintFile, by submitting the file to
// a print server. It writes its HRESULT and result code to descriptor 3 (see platform/LocalServer.h).
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "PrintJob.h"
#include "processor/printing/PrinterCall.h"

namespace {

using zel::pivra::printer::PrintJob;

constexpr std::uint32_t kOk = 0;
constexpr std::uint32_t kInvalidArgument = 0x80070057;  // E_INVALIDARG
constexpr std::uint32_t kUnknownMethod = 0x80020003;    // DISP_E_MEMBERNOTFOUND
constexpr int kResultDescriptor = 3;

std::optional<std::int32_t> Number(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The parameters in the order of the call; none when one is malformed or outside what a job can be.
std::optional<PrintJob> ReadJob(char** parameters) {
  const auto first = Number(parameters[2]);
  const auto last = Number(parameters[3]);
  const std::string_view flag = parameters[4];
  const auto copies = Number(parameters[5]);
  if (!first || !last || !copies || (flag != "0" && flag != "1")) return std::nullopt;
  if (parameters[6] != zel::pivra::processor::kPrintFileToken) return std::nullopt;
  if (*first < 0 || *copies < 1 || (*last >= 0 && *last < *first)) return std::nullopt;
  return PrintJob{parameters[0], parameters[1], *first, *last, *copies, flag == "1"};
}

bool Answer(std::uint32_t hresult, int code) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "0x%08X %d\n", hresult, code);
  return ::write(kResultDescriptor, text, static_cast<std::size_t>(length)) == length;
}

}  // namespace

int main(int argc, char** argv) {
  using zel::pivra::processor::kPrintFileMethod;
  using zel::pivra::processor::kPrintFileParameters;
  if (argc < 2 || argv[1] != kPrintFileMethod) return Answer(kUnknownMethod, 0) ? 0 : 1;
  if (argc != 2 + kPrintFileParameters) return Answer(kInvalidArgument, 0) ? 0 : 1;
  const std::optional<PrintJob> job = ReadJob(argv + 2);
  if (!job) return Answer(kInvalidArgument, 0) ? 0 : 1;
  const int code = zel::pivra::printer::SubmitJob(*job);
  // The method ran: whether the server took the job is the result code's to say.
  return Answer(kOk, code) ? 0 : 1;
}
