// The resources of a page or form (ISO 32000-1, 7.8.3), looked up by name when the content first uses
// them: a resource the content never names is never read, and so never fails the page.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class FontCache;
struct FontRecord;

class ZELResources {
 public:
  // `resources` is a Resources dictionary (or empty); names it lacks are looked for in the parent's.
  ZELResources(const objects::ZosHandle& resources, ZELResources* parent);

  // The font of the name, built on first use; null when no scope has it or its subtype is not handled
  // (`found` then tells which). Throws what building a font throws.
  const FontRecord* Font(std::string_view name, FontCache& cache, bool& found);
  objects::ZosHandle XObject(std::string_view name) const;
  // The ColorSpace dictionary of the nearest scope that has one.
  objects::ZosHandle GetColorSpaceDict() const;
  bool HasPattern(std::string_view name) const;
  // The pattern or shading of the name in the nearest scope that has it; empty when none has.
  objects::ZosHandle Pattern(std::string_view name) const;
  objects::ZosHandle Shading(std::string_view name) const;
  // Whether the dictionary gives the form resources of its own (fonts, XObjects or colour spaces).
  bool HasOwnResources() const;

 private:
  objects::ZosHandle fonts_;
  objects::ZosHandle xobjects_;
  objects::ZosHandle colorSpaces_;
  objects::ZosHandle patterns_;
  objects::ZosHandle shadings_;
  ZELResources* parent_;
  struct KnownFont {
    std::string name;
    const FontRecord* record;
    bool found;
  };
  std::vector<KnownFont> known_;
};

}  // namespace zel::pivra::content
