// Which resources a page's content names, and where it first needs each: the order in which a file laid
// out for page-at-a-time delivery should bring them (ISO 32000-1, Annex F).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel::pivra::content {

// The resource categories of ISO 32000-1, 7.8.3, numbered as the scan reports them.
enum class ResourceKind : std::uint32_t {
  kExtGState = 0,
  kColorSpace = 1,
  kPattern = 2,
  kShading = 3,
  kXObject = 4,
  kFont = 5,
};

struct ContentResourceUse {
  ResourceKind kind = ResourceKind::kExtGState;
  std::string name;  // the resource's name as a key of its category (decoded, without the slash)
  // Bytes of the content up to the end of the operator that first names it.
  std::uint32_t offset = 0;
};

// Appends to `uses` each resource that the decoded content names with gs, cs, CS, sh, Do, Tf, or with
// scn and SCN after a Pattern colour space, once per kind and name, in order of first use. Content that
// does not parse is passed over: the scan only orders objects and never fails.
void ScanContentResources(std::string_view content, std::vector<ContentResourceUse>& uses);

}  // namespace zel::pivra::content
