// The names of the installed faces: each face's PostScript name with the family it belongs to.
#pragma once

#include <string>
#include <vector>

namespace zel::pivra::platform {

struct FaceName {
  std::string postScriptName;  // as the face's name table gives it; may be empty
  std::string family;          // the face's first family name
};

// Every installed face that the system's font configuration knows, in its order. Empty when it knows none.
std::vector<FaceName> InstalledFaceNames();

}  // namespace zel::pivra::platform
