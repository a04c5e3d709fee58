// XObjects (ISO 32000-1, 8.8 and 8.10): images become image elements; forms run on the same state.
#include "content/images/ImageElements.h"
#include "content/images/InlineImage.h"
#include "content/interpreter/Resources.h"
#include "content/interpreter/Tokenizer.h"
#include "content/interpreter/ZELContents.h"
#include "content/layout/PageLayoutContext.h"
#include "objects/Limits.h"

namespace zel::pivra::content {

using objects::limits::kMaxFormDataBytes;
using objects::limits::kMaxFormDepth;
using objects::limits::kMaxFormRunsPerPage;

using objects::ZosHandle;
using objects::ZosObjType;

// A missing operand, an unknown name or an object that is no stream is passed over without an
// error, as is any subtype other than these two. The name is the last operand.
void ZELContents::PaintXObject() {
  if (operands_.Size() < 1) return;
  std::string scratch;
  const std::string_view name = OperandName(operands_.FromEnd(0), scratch);
  const ZosHandle xobject = owner_->XObject(name);
  if (xobject.Type() != ZosObjType::kStream) return;
  const std::string subtype = xobject.StreamDict().Value("Subtype").Name();
  if (subtype == "Image") {
    DrawImageXObject(xobject, name, gstate_, context_, formDepth_ > 0);
  } else if (subtype == "Form") {
    RunForm(xobject);
  }
}

// An unwanted image is still parsed, because the lexer must get beyond its data before Execute
// asks for the next token; image bytes would otherwise be read as operators.
void ZELContents::PaintInlineImage(Tokenizer& lexer) {
  if (!context_.AcceptsImage() || (context_.options & kImageElements) == 0) {
    // Only counted: the samples are never looked at.
    ZELInlineImage::ParseForScan(lexer, owner_->GetColorSpaceDict());
    if (context_.AcceptsImage()) ++context_.imageCount;
    return;
  }
  ZELInlineImage image;
  ZELInlineImage::Parse(lexer, owner_->GetColorSpaceDict(), &image);
  if (!image.data.empty()) InlineImageToLayout(image, gstate_, context_);
}

// Beyond either bound the form is skipped silently. formDepth_ falls again when a run ends, but
// formRuns_ does not, so forms run one after another use up the second bound as well.
void ZELContents::RunForm(const ZosHandle& form) {
  if (formDepth_ >= kMaxFormDepth || formRuns_ >= kMaxFormRunsPerPage) return;
  ++formRuns_;
  std::shared_ptr<const std::string> data;
  if (const auto cached = formData_.find(form.Object()); cached != formData_.end()) {
    data = cached->second.bytes;
  } else {
    data = std::make_shared<const std::string>(form.StreamData());
    // The map is emptied as a whole when the new data would take it over the bound. The new data
    // is then stored whatever its size.
    if (formDataBytes_ + data->size() > kMaxFormDataBytes) {
      formData_.clear();
      formDataBytes_ = 0;
    }
    formDataBytes_ += data->size();
    formData_.emplace(form.Object(), FormData{form, data});
  }
  const ZosHandle dict = form.StreamDict();
  // The form sees the path being built; whatever it does to it is undone with the state it changed.
  const ZELPath outerPath = path_;
  // Saves the graphics and text state only; path_ is not part of it, hence the separate copy
  // above.
  SaveState();
  const ZosHandle matrix = dict.Value("Matrix");
  if (matrix.Type() == ZosObjType::kArray && matrix.ElementCount() >= 6) {
    const ZELMatrix m{matrix.Element(0).Number(), matrix.Element(1).Number(), matrix.Element(2).Number(),
                      matrix.Element(3).Number(), matrix.Element(4).Number(), matrix.Element(5).Number()};
    // The form's matrix acts first, then the caller's: with Matrix [1 0 0 1 10 0] under a ctm that
    // scales by 2, the form's origin lands at x = 20.
    gstate_.ctm = m.Then(gstate_.ctm);
  }
  ZELResources scope(dict.Value("Resources"), owner_);
  ++formDepth_;
  try {
    // Execute clears the shared operand stack, so operands of the calling Do are gone after this.
    Execute(*data, scope.HasOwnResources() ? scope : *owner_);
  } catch (...) {
    --formDepth_;
    throw;
  }
  --formDepth_;
  RestoreState();
  path_ = outerPath;
}

}  // namespace zel::pivra::content
