/*
 * Looks up a code page's font by reading the settings file afresh on each call, so an edit takes
 * effect at the next lookup.
 */
#include "platform/EudcSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/Path.h"
#include "platform/TrimmedText.h"

namespace zel::pivra::platform {

namespace {

// The XDG base directory rule: $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::optional<std::string> ConfigurationFolder() {
  const char* configured = std::getenv("XDG_CONFIG_HOME");
  if (configured && configured[0] == '/') return std::string(configured);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return JoinPath(home, ".config");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindEudcFontFile(unsigned codePage) {
  const auto folder = ConfigurationFolder();
  if (!folder) return std::nullopt;
  // A file that cannot be opened makes the first getline fail, which ends in the same empty result
  // as no match.
  std::ifstream settings(JoinPath(JoinPath(*folder, "pivra"), "eudc.conf"));
  std::string line;
  while (std::getline(settings, line)) {
    const std::string_view text = Trimmed(line);
    const auto equals = text.find('=');
    if (text.empty() || text.front() == '#' || equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(text.substr(0, equals));
    unsigned number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The number must fill the whole key: "932x" parses as 932 but stops before the "x", so the
    // line is skipped.
    if (error != std::errc() || end != key.data() + key.size() || number != codePage) continue;
    const std::string_view path = Trimmed(text.substr(equals + 1));
    // The first matching line with a path wins; one with an empty path lets the search go on.
    if (!path.empty()) return std::string(path);
  }
  return std::nullopt;
}

}  // namespace zel::pivra::platform
