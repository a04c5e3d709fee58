// PostScript font names, as files name their fonts, to the family names of the installed fonts. The installed
// fonts are listed once per process; each map copies that list.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zel::pivra::content {

class CSysFontMap {
 public:
  // Lists the installed fonts when no list exists yet, and copies it.
  CSysFontMap();

  // The family of the name, else of the name cut at its last hyphens one by one, found exactly and then
  // ignoring case over the common length of the two names; the name itself when none is known.
  std::string Lookup(std::string_view name) const;

  // The pairs of PostScript name and family in the order they were registered; the first family of a name wins.
  using Names = std::vector<std::pair<std::string, std::string>>;
  // A map made from the given pairs, without the installed fonts (for tests).
  explicit CSysFontMap(const Names& names);

 private:
  void Fill(const Names& names);
  std::map<std::string, std::string, std::less<>> exact_;
  Names prefixed_;
};

}  // namespace zel::pivra::content
