/*
 * Resolves resource names through a chain of scopes, from the running form outward to the page.
 * Each scope holds handles to its category dictionaries, and a lookup follows the parent_ links
 * until one scope answers, so an inner entry hides an outer one of the same name. Font answers
 * alone are remembered, in known_, which is why Font changes the object while the other lookups
 * are const. A parent is held by raw pointer and must outlive the scopes made from it.
 */
#include "content/interpreter/Resources.h"

#include "content/fonts/FontCache.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// Resource lookups through parents stop after this many scopes, whatever the forms' nesting.
constexpr int kMaxScopes = 64;

}  // namespace

ZELResources::ZELResources(const ZosHandle& resources, ZELResources* parent)
    : fonts_(resources.Value("Font")),
      xobjects_(resources.Value("XObject")),
      colorSpaces_(resources.Value("ColorSpace")),
      patterns_(resources.Value("Pattern")),
      shadings_(resources.Value("Shading")),
      parent_(parent) {}

// A category that is present but empty still counts. RunForm asks this to choose between the
// form's scope and its caller's.
bool ZELResources::HasOwnResources() const {
  return fonts_.ElementCount() + xobjects_.ElementCount() > 0 || fonts_.Type() == ZosObjType::kDict ||
         xobjects_.Type() == ZosObjType::kDict || colorSpaces_.Type() == ZosObjType::kDict ||
         patterns_.Type() == ZosObjType::kDict || shadings_.Type() == ZosObjType::kDict;
}

// A null record with `found` true is a valid answer. When cache.Get throws, nothing is remembered,
// so the next use of the name tries again.
const FontRecord* ZELResources::Font(std::string_view name, FontCache& cache, bool& found) {
  for (const KnownFont& known : known_) {
    if (known.name == name) {
      found = known.found;
      return known.record;
    }
  }
  ZELResources* scope = this;
  for (int depth = 0; scope && depth < kMaxScopes; ++depth, scope = scope->parent_) {
    const ZosHandle font = scope->fonts_.Value(name);
    // An entry that is no dictionary hides nothing: the search goes on outward.
    if (font.Type() != ZosObjType::kDict) continue;
    // Keyed by object address, so two names for one font object ask the cache for the same key.
    const auto key = reinterpret_cast<std::uintptr_t>(font.Object());
    const FontRecord* record = cache.Get(font, key);
    known_.push_back({std::string(name), record, true});
    found = true;
    return record;
  }
  // Misses are remembered too, which saves walking the parents again.
  known_.push_back({std::string(name), nullptr, false});
  found = false;
  return nullptr;
}

ZosHandle ZELResources::XObject(std::string_view name) const {
  const ZELResources* scope = this;
  for (int depth = 0; scope && depth < kMaxScopes; ++depth, scope = scope->parent_) {
    ZosHandle xobject = scope->xobjects_.Value(name);
    if (!xobject.IsEmpty() && xobject.Type() != ZosObjType::kNone) return xobject;
  }
  return {};
}

ZosHandle ZELResources::GetColorSpaceDict() const {
  const ZELResources* scope = this;
  for (int depth = 0; scope && depth < kMaxScopes; ++depth, scope = scope->parent_) {
    // The dictionary is taken whole, without merging: a name it lacks is not sought further out.
    if (scope->colorSpaces_.Type() == ZosObjType::kDict) return scope->colorSpaces_;
  }
  return {};
}

bool ZELResources::HasPattern(std::string_view name) const {
  const ZELResources* scope = this;
  for (int depth = 0; scope && depth < kMaxScopes; ++depth, scope = scope->parent_) {
    if (scope->patterns_.HasKey(name)) return true;
  }
  return false;
}

objects::ZosHandle ZELResources::Pattern(std::string_view name) const {
  const ZELResources* scope = this;
  for (int depth = 0; scope && depth < kMaxScopes; ++depth, scope = scope->parent_) {
    // Having the key is enough to end the search, whatever the type of its value.
    if (scope->patterns_.HasKey(name)) return scope->patterns_.Value(name);
  }
  return {};
}

objects::ZosHandle ZELResources::Shading(std::string_view name) const {
  const ZELResources* scope = this;
  for (int depth = 0; scope && depth < kMaxScopes; ++depth, scope = scope->parent_) {
    if (scope->shadings_.HasKey(name)) return scope->shadings_.Value(name);
  }
  return {};
}

}  // namespace zel::pivra::content
