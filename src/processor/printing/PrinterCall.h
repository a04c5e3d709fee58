// The call that the library makes of the printer component, shared by both sides of it.
#pragma once

#include <string_view>

namespace zel::pivra::processor {

inline constexpr std::string_view kPrinterProgId = "Pivra.PhysicalPrinter.5";
inline constexpr std::string_view kPrintFileMethod = "PrintFile";
// Sent with every call, so that the component answers only a caller that speaks this version of the call.
inline constexpr std::string_view kPrintFileToken = "5c2e9a41-7d3b-4f08-a6e1-0b9d84c37f25";

// The parameters, in order: the file's path, the printer, the first page, the last page, the fit-to-page
// flag ("1" or "0"), the copies, and the token. The component answers with two numbers, an HRESULT and a
// result code, each decimal or hexadecimal with "0x"; 0 and 0 mean that the file was handed to the printer.
inline constexpr int kPrintFileParameters = 7;

}  // namespace zel::pivra::processor
