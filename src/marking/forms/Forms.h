// Interactive content that the document carries: a form text field on every page (ISO 32000-1, 12.7) and
// scripts run at document events (12.6.3), alone or chained into a field that shows on paper only.
#pragma once

#include <pivra/PDFProcessor.h>

#include <string>

namespace zel::pivra::marking {

// In the page's own space, y upward; not turned with the page.
struct FieldRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// A text field named `fieldName` (UTF-8) with one widget per page at the rectangle. The form, its fields and
// resources, and the pages' annotations that are there stay. An input without pages is only copied.
void AddTextField(const std::string& input, const std::string& output, const FieldRect& rect,
                  const std::string& fieldName);

// A JavaScript action for the event in the catalog's additional actions, the script stored as given. Raises
// -4 for an event outside the enumeration.
void AddDocumentAction(const std::string& input, const std::string& output, std::u16string_view script,
                       processor::prcJSDocActionType event);

// The field, a will-print script and a did-print script that hides the field again. A text holding ".js" or
// ".JS" names a script file (-6 when it cannot be read). The output changes only when all three are written.
void AddPrintDateTimeField(const std::string& input, const std::string& output, std::u16string_view script,
                           const FieldRect& rect, const std::string& fieldName);

}  // namespace zel::pivra::marking
