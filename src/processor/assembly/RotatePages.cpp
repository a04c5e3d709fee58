/*
 * Adds a turn to the rotation each page in a range already has and commits the results as one
 * update. Parameters that need no document are checked before the input is opened, the page tree
 * and the upper bound after it.
 */
#include "processor/assembly/RotatePages.h"

#include "objects/ZosObj.h"
#include "processor/core/CatchMap.h"
#include "processor/writing/FileCopy.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void InvalidParameter() { throw CPDFProcException(prcResult::kInvalidParameter); }

int DegreesOf(prcPageRotation rotation) {
  switch (rotation) {
    case prcPageRotation::kRotate0:
      return 0;
    case prcPageRotation::kRotate90:
      return 90;
    case prcPageRotation::kRotate180:
      return 180;
    case prcPageRotation::kRotate270:
      return 270;
  }
  // Reached by a value cast from outside the enumeration; the switch has no default.
  InvalidParameter();
}

// Pages are counted only in a page tree whose root is a dictionary with Kids (ISO 32000-1, 7.7.3.2).
void RequirePageTree(objects::ZosDoc& doc) {
  const objects::ZosObjPtr root = doc.Get(doc.GetRoot(), "Pages");
  const objects::ZosObjPtr kids = root && root->Is<objects::ZosDict>() ? doc.Get(root, "Kids") : nullptr;
  if (!kids || !kids->Is<objects::ZosArray>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
}

}  // namespace

void RotatePageRange(const std::string& input, const std::string& output, std::uint32_t first, std::uint32_t last,
                     prcPageRotation rotation) {
  RunBody(WrongPasswordIs::kEncrypted, [&] {
    const int degrees = DegreesOf(rotation);
    // Returns before the range is checked, so a zero turn succeeds with any first and last.
    if (degrees == 0) {
      if (output != input) CopyFileAsIs(input, output);
      return;
    }
    if (first > last) InvalidParameter();
    IncrementalUpdate update(input, output);
    RequirePageTree(update.Doc());
    if (last >= update.PageCount()) InvalidParameter();
    for (std::uint32_t i = first; i <= last; ++i) {
      const PageEntry page = update.Page(i);
      // The remainder keeps the sum below a full turn: a page at 270 turned by 180 gives 450 % 360
      // = 90. The result is set on the page itself, where it takes precedence over an inherited
      // Rotate.
      const int turned = (GetPageRotate(update.Doc(), page.dict) + degrees) % 360;
      update.Revise(page.number).Set("Rotate", std::make_unique<objects::ZosInteger>(turned));
    }
    // Reached once every page is revised; an exception in the loop skips it.
    update.Commit();
  });
}

}  // namespace zel::pivra::processor
