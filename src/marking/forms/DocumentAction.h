// The document's additional actions (ISO 32000-1, 12.6.3, Table 197): a JavaScript action for one event.
#pragma once

#include <pivra/PDFProcessor.h>

#include <string>

namespace zel::pivra::marking {

// As AddDocumentAction, with the script already in the bytes it is stored under.
void AddDocumentActionBytes(const std::string& input, const std::string& output, std::string_view script,
                            processor::prcJSDocActionType event);

}  // namespace zel::pivra::marking
