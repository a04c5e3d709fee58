// Runs content streams (ISO 32000-1, 8.2 and 9.4): operands on a stack, each operator found by its name and
// handled, text passed to text showing, forms run on the same state. It paints nothing: paths only end.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/interpreter/ContentErrors.h"
#include "content/interpreter/GraphicsState.h"
#include "content/interpreter/Operands.h"
#include "content/interpreter/Operators.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class Tokenizer;
class ZELResources;
struct PageLayoutContext;

class ZELContents {
 public:
  using Exception = ZELAreaException<ZELContents>;
  class InvalidToken : public Exception {
   public:
    explicit InvalidToken(std::string_view token)
        : Exception("Invalid token " + std::string(token) + " in contents stream") {}
  };

  explicit ZELContents(PageLayoutContext& context) : context_(context) {}

  // Runs the bytes with the resources of owner. Content errors pass to the caller as ZELException.
  void Execute(std::string_view data, ZELResources& owner);

  const ZELGraphicsState& GraphicsState() const& { return gstate_; }
  const ZELGraphicsState& GraphicsState() const&& = delete;
  const ZELTextState& TextState() const& { return tstate_; }
  const ZELTextState& TextState() const&& = delete;

 private:
  void Dispatch(ContentOperator op, Tokenizer& lexer);
  void SaveState();
  void RestoreState();
  void SetColor(bool fill, std::unique_ptr<ZELColorSpace> space, std::size_t components);
  void SetColorSpace(bool fill);
  void SetColorComponents(bool fill, bool allowPattern);
  void SetFont();
  void ShowOperand(const Operand& operand, const Tokenizer& lexer);
  void NextLine();
  void PaintXObject();
  void RunForm(const objects::ZosHandle& form);
  bool PathOperator(ContentOperator op);
  void Paint(int mode);
  void EndPath();
  void FillOrPattern(int mode);
  void SetDash();
  void PaintShading();
  void SaveWithClip();
  void RestoreWithClip();
  void PaintImage();
  void PaintInlineImage(Tokenizer& lexer);

  PageLayoutContext& context_;
  ZELResources* owner_ = nullptr;
  OperandStack operands_;
  ZELGraphicsState gstate_;
  ZELTextState tstate_;
  ZELPath path_;
  struct Saved {
    ZELGraphicsState graphics;
    ZELTextState text;
  };
  std::vector<Saved> saved_;
  int unsavedPushes_ = 0;  // saves beyond the bound, which their restores only count down
  int compatDepth_ = 0;
  int formDepth_ = 0;
  int formRuns_ = 0;
  // The data of each form run on the page. The entry keeps the form's object alive, so that its address
  // names no other object, and a run holds its data while forms that it runs may empty the map.
  struct FormData {
    objects::ZosHandle form;
    std::shared_ptr<const std::string> bytes;
  };
  std::unordered_map<const objects::ZosObj*, FormData> formData_;
  std::size_t formDataBytes_ = 0;
};

}  // namespace zel::pivra::content
