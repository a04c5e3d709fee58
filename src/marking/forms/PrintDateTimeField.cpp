// A field that shows on paper only: the field, a will-print script that fills it, and a did-print script
// that hides it again, written as three updates that reach the output together.
#include <vector>

#include "marking/forms/DocumentAction.h"
#include "marking/forms/Forms.h"
#include "marking/forms/ScriptText.h"
#include "processor/core/ReadFileToBuffer.h"
#include "processor/core/TextConversion.h"
#include "processor/writing/StagedOutput.h"

namespace zel::pivra::marking {

namespace {

using processor::CPDFProcException;
using processor::prcJSDocActionType;
using processor::prcResult;

bool NamesScriptFile(std::u16string_view text) {
  return text.find(u".js") != std::u16string_view::npos || text.find(u".JS") != std::u16string_view::npos;
}

std::string ReadScriptFile(std::u16string_view path) {
  // The reader leaves the buffer as it was for a file it cannot open and empties it for an empty file, which
  // is a script without statements.
  std::vector<char> data = {'\x01'};
  if (!processor::ReadFileToBuffer(processor::WideToUtf8(path), data) && !data.empty()) {
    throw CPDFProcException(prcResult::kInputOpenFailed);
  }
  return ScriptFileBytes(std::string(data.begin(), data.end()));
}

// Hides the field again once the page is printed; the name is a JavaScript string literal.
std::u16string DidPrintScript(const std::string& fieldName) {
  std::u16string script = u"var fldObj = this.getField(\"";
  for (const char16_t unit : NameText(fieldName)) {
    if (unit == u'\\' || unit == u'"') script += u'\\';
    script += unit;
  }
  return script + u"\");fldObj.readonly = false;fldObj.hidden = true;";
}

}  // namespace

void AddPrintDateTimeField(const std::string& input, const std::string& output, std::u16string_view script,
                           const FieldRect& rect, const std::string& fieldName) {
  processor::StagedOutput staged(output, {input});
  AddTextField(input, staged.Path(), rect, fieldName);
  const std::string willPrint = NamesScriptFile(script) ? ReadScriptFile(script) : ScriptBytes(script);
  AddDocumentActionBytes(staged.Path(), staged.Path(), willPrint, prcJSDocActionType::kWillPrint);
  AddDocumentActionBytes(staged.Path(), staged.Path(), ScriptBytes(DidPrintScript(fieldName)),
                         prcJSDocActionType::kDidPrint);
  staged.Commit();
}

}  // namespace zel::pivra::marking
