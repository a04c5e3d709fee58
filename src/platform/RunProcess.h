// Running a companion program: an argument vector, never a command interpreter, so no path or password
// that a caller hands on can add, remove or change an argument.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace zel::pivra::platform {

// A descriptor of the caller that the program receives under another number.
struct InheritedDescriptor {
  int parent = -1;  // open in the caller
  int child = -1;   // the number the program sees, 3 or above
};

struct ProcessRequest {
  std::vector<std::string> arguments;  // arguments[0] is the program's path, taken as it stands
  std::vector<InheritedDescriptor> descriptors;
  // Entries added to the caller's environment, or replacing the caller's entry of that name, for this
  // program only: the caller's own environment is left alone.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string workingFolder;             // empty: the caller's
  std::chrono::milliseconds timeout{0};  // the program is killed when it runs longer; 0: no limit
};

enum class ProcessEnd {
  kExited,     // status holds the exit code
  kSignalled,  // status holds the signal
  kTimedOut,   // killed after the time-out
  kNotRun,     // it could not be started, or its end could not be observed
};

struct ProcessOutcome {
  ProcessEnd end = ProcessEnd::kNotRun;
  int status = 0;
  bool Succeeded() const { return end == ProcessEnd::kExited && status == 0; }
};

// The path as a program started in another working folder must be given it: a relative path is taken from
// the caller's working folder. Throws FileError when that folder cannot be found.
std::string PathForProgram(const std::string& path);

// Starts the program with standard input, output and error on /dev/null and no other descriptor of the
// caller's than those asked for, and waits for it. Never throws for the program's failures; they are in the
// outcome.
ProcessOutcome RunProcess(const ProcessRequest& request);

}  // namespace zel::pivra::platform
