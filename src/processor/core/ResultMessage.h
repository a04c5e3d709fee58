// The fixed text of each result code, as the exception reports it when it carries no message.
#pragma once

#include <pivra/PDFProcessor.h>

namespace zel::pivra::processor {

// A text that lives as long as the program; "Undefined error" for a code without a text of its own.
const char* GetResultMessage(prcResult code) noexcept;

}  // namespace zel::pivra::processor
