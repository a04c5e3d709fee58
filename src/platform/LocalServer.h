// Components that run as local server processes, found by their programmatic identifier.
//
// Registration is a naming rule: the component "Vendor.Thing.N" is the program "Components/Vendor.Thing.N"
// in the companion folder (a link to a program elsewhere serves as well). A component is not registered when
// no such executable file is there.
//
// A call runs the program once: its arguments are the method's name and then each parameter as text, and
// it answers by writing its results, as words separated by white space, to descriptor 3 before it exits
// with status 0. No command interpreter is involved, so a parameter is one argument whatever it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::pivra::platform {

// The component's program, or none when it is not registered (also for an identifier that is no plain
// file name).
std::optional<std::string> FindLocalServer(std::string_view progId);

struct LocalServerCall {
  std::string progId;
  std::string method;
  std::vector<std::string> parameters;
};

// Runs the call and waits for it, without time limit. The results, or none when the component is not
// registered, cannot be started, or does not end with status 0.
std::optional<std::vector<std::string>> CallLocalServer(const LocalServerCall& call);

}  // namespace zel::pivra::platform
