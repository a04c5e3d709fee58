/*
 * Locates companions by giving ModuleFolder the address of a function in this library.
 */
#include "platform/Companions.h"

#include "platform/ModuleFolder.h"
#include "platform/Path.h"

namespace zel::pivra::platform {

std::string CompanionPath(std::string_view name) {
  return JoinPath(JoinPath(ModuleFolder(&CompanionPath), "pivra"), name);
}

}  // namespace zel::pivra::platform
