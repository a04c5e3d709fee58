/*
 * Maps PostScript font names to family names, using a list of installed fonts that is shared by
 * the process and copied into each map. Fill stores the pairs twice: exact_ for direct lookup and
 * prefixed_ in list order for the looser comparison. Lookup tries the first, then the second.
 */
#include "content/layout/CSysFontMap.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/FontNames.h"

namespace zel::pivra::content {

namespace {

// Held while the shared list is tested, filled and copied.
std::mutex cacheLock;
CSysFontMap::Names& Cache() {
  static CSysFontMap::Names names;
  return names;
}

std::string WithoutSpaces(std::string name) {
  std::erase(name, ' ');
  return name;
}

CSysFontMap::Names ListInstalledFonts() {
  CSysFontMap::Names names;
  std::set<std::string, std::less<>> seen;
  for (const platform::FaceName& face : platform::InstalledFaceNames()) {
    // A face whose name table gives no PostScript name goes by its family.
    std::string name = WithoutSpaces(face.postScriptName.empty() ? face.family : face.postScriptName);
    if (seen.insert(name).second) names.emplace_back(name, face.family);
    // Arial is added as an alias unless an earlier face has taken that name.
    if (name == "ArialMT" && seen.insert("Arial").second) names.emplace_back("Arial", face.family);
  }
  return names;
}

// Only the common length counts, so "arial" equals "Arial-BoldMT". An empty string equals
// anything, which is why Lookup rules empty names out. Folding covers A to Z only.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The name cut before its last hyphen; false when there is none past the first character.
bool CutAtHyphen(std::string_view& name) {
  const std::size_t at = name.rfind('-');
  if (at == std::string_view::npos || at == 0) return false;
  name = name.substr(0, at);
  return true;
}

}  // namespace

CSysFontMap::CSysFontMap() {
  const std::lock_guard lock(cacheLock);
  if (Cache().empty()) Cache() = ListInstalledFonts();
  Fill(Cache());
}

CSysFontMap::CSysFontMap(const Names& names) { Fill(names); }

void CSysFontMap::Fill(const Names& names) {
  prefixed_ = names;
  // emplace keeps an existing entry, so the first family of a name stays.
  for (const auto& [name, family] : names) exact_.emplace(name, family);
}

// Foo-Bold-Italic is tried as itself, as Foo-Bold and as Foo, first exactly and then loosely; an
// exact hit on a shortened name thus beats a loose hit on the full one.
std::string CSysFontMap::Lookup(std::string_view name) const {
  std::string_view s = name;
  do {
    if (const auto found = exact_.find(s); found != exact_.end()) return found->second;
  } while (CutAtHyphen(s));
  s = name;
  do {
    for (const auto& [key, family] : prefixed_) {
      if (!s.empty() && !key.empty() && SameIgnoringCase(key, s)) return family;
    }
  } while (CutAtHyphen(s));
  return std::string(name);
}

}  // namespace zel::pivra::content
