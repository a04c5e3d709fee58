// Drawing on a page: new content and the resources it names, added to a page of an update and isolated
// from what the page draws already. Page text, stamps and watermarks all draw this way; each brings only
// its own content and resources.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::marking {

enum class Layer { kOver, kUnder };

class PageDrawing {
 public:
  explicit PageDrawing(processor::IncrementalUpdate& update) : update_(update) {}

  // The name under which the page's resources of the kind ("Font", "XObject", "ExtGState") hold the object:
  // the name of an entry that refers to it already, or else a new entry named `base`, with "A" put in front
  // as often as the page uses that name. Resources that the page inherits or lacks become its own.
  std::string AddResource(const processor::PageEntry& page, std::string_view kind, std::string_view base,
                          std::uint32_t object);

  // The page's resources of the kind as they stand, or null: for looking up what can be reused.
  const objects::ZosDict* Resources(const processor::PageEntry& page, std::string_view kind);

  // Adds content drawn over or under the page's own, in a graphics state of its own: the page's content is
  // bracketed by a save and a restore, so that whatever state it leaves does not reach the new content.
  // Equal contents are written once and shared between pages.
  void AddContent(const processor::PageEntry& page, Layer layer, std::string_view content);

 private:
  objects::ZosDict& PageResources(const processor::PageEntry& page);
  std::uint32_t Stream(const std::string& content);

  processor::IncrementalUpdate& update_;
  std::map<std::string, std::uint32_t> streams_;
};

}  // namespace zel::pivra::marking
