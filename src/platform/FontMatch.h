// Finding an installed font by the name of its family, as a caller names it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/InstalledFont.h"

namespace zel::pivra::platform {

enum class FontWeight { kRegular, kBold };
enum class FontSlant { kUpright, kItalic };
enum class FontPitch { kVariable, kFixed };
// What stands in for a family that is not installed.
enum class FontGeneric { kSansSerif, kSerif };

struct FontRequest {
  std::string family;  // UTF-8
  FontWeight weight = FontWeight::kRegular;
  FontSlant slant = FontSlant::kUpright;
  FontPitch pitch = FontPitch::kVariable;
  FontGeneric generic = FontGeneric::kSansSerif;
  FontCharset charset = FontCharset::kWestern;  // the script a substitute should cover
};

// Finds installed faces by the system's font configuration, which it loads at its first search and keeps
// for its life: an operation makes one and lets it go when it ends, so nothing of it outlives the operation.
class FontFinder {
 public:
  FontFinder();
  ~FontFinder();
  FontFinder(const FontFinder&) = delete;
  FontFinder& operator=(const FontFinder&) = delete;

  // The installed face with TrueType outlines that best answers the request: the family itself, else the face
  // that the configuration puts in its place (a metric-compatible one where it knows one), else a face of the
  // generic family. Faces inside collections count. None when no face has TrueType outlines.
  std::optional<FontLocation> Find(const FontRequest& request);

 private:
  struct Configuration;
  std::unique_ptr<Configuration> configuration_;
};

}  // namespace zel::pivra::platform
