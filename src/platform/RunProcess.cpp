#include "platform/RunProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX functions live here
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/FileError.h"
#include "platform/Path.h"
#include "platform/UniqueFd.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX asks programs to declare it

namespace zel::pivra::platform {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& additions) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    const bool replaced =
        std::any_of(additions.begin(), additions.end(), [&](const auto& addition) { return addition.first == name; });
    if (!replaced) entries.emplace_back(text);
  }
  for (const auto& [name, value] : additions) entries.push_back(std::string(name).append(1, '=').append(value));
  return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

class SpawnActions {
 public:
  SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

class SpawnAttributes {
 public:
  SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* Get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
};

// The program starts with no signal blocked and every signal at its default action, whatever the caller
// ignores or handles: a tool that dies of a closed pipe must not live on unaware.
bool PrepareSignals(SpawnAttributes& attributes) {
  sigset_t all;
  sigset_t none;
  ::sigfillset(&all);
  ::sigemptyset(&none);
  return ::posix_spawnattr_setsigdefault(attributes.Get(), &all) == 0 &&
         ::posix_spawnattr_setsigmask(attributes.Get(), &none) == 0 &&
         ::posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
}

// Every descriptor the program gets is first copied above the highest number it asks for, so that putting
// one in place never overwrites another still to be placed; all others are closed in the program.
bool PrepareDescriptors(const ProcessRequest& request, SpawnActions& actions, std::vector<UniqueFd>& copies) {
  posix_spawn_file_actions_t* list = actions.Get();
  if (::posix_spawn_file_actions_addopen(list, 0, "/dev/null", O_RDONLY, 0) != 0 ||
      ::posix_spawn_file_actions_addopen(list, 1, "/dev/null", O_WRONLY, 0) != 0 ||
      ::posix_spawn_file_actions_addopen(list, 2, "/dev/null", O_WRONLY, 0) != 0) {
    return false;
  }
  int highest = 2;
  for (const InheritedDescriptor& descriptor : request.descriptors) {
    if (descriptor.child < 3 || descriptor.parent < 0) return false;
    highest = std::max(highest, descriptor.child);
  }
  std::vector<bool> placed(static_cast<std::size_t>(highest) + 1, false);
  for (const InheritedDescriptor& descriptor : request.descriptors) {
    UniqueFd copy(::fcntl(descriptor.parent, F_DUPFD_CLOEXEC, highest + 1));
    if (!copy.IsOpen() || ::posix_spawn_file_actions_adddup2(list, copy.Get(), descriptor.child) != 0) return false;
    placed[static_cast<std::size_t>(descriptor.child)] = true;
    copies.push_back(std::move(copy));
  }
  for (int number = 3; number <= highest; ++number) {
    if (!placed[static_cast<std::size_t>(number)] && ::posix_spawn_file_actions_addclose(list, number) != 0) {
      return false;
    }
  }
  if (::posix_spawn_file_actions_addclosefrom_np(list, highest + 1) != 0) return false;
  return request.workingFolder.empty() ||
         ::posix_spawn_file_actions_addchdir_np(list, request.workingFolder.c_str()) == 0;
}

bool Reap(pid_t pid, int& status) {
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

enum class Wait { kEnded, kTimedOut, kFailed };

// Waits on a descriptor of the process where the system has one, so that the wait ends the moment the
// program does; otherwise by looking again every few milliseconds.
Wait WaitWithin(pid_t pid, std::chrono::milliseconds timeout, int& status) {
  if (timeout.count() <= 0) return Reap(pid, status) ? Wait::kEnded : Wait::kFailed;
  const Clock::time_point deadline = Clock::now() + timeout;
  const UniqueFd handle(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (handle.IsOpen()) {
      pollfd ready{handle.Get(), POLLIN, 0};
      const int answer = ::poll(&ready, 1, static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX)));
      if (answer > 0) return Reap(pid, status) ? Wait::kEnded : Wait::kFailed;
      if (answer < 0 && errno != EINTR) return Wait::kFailed;
    } else {
      const pid_t ended = ::waitpid(pid, &status, WNOHANG);
      if (ended == pid) return Wait::kEnded;
      if (ended < 0 && errno != EINTR) return Wait::kFailed;
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(2)));
    }
    if (Clock::now() >= deadline) return Wait::kTimedOut;
  }
}

ProcessOutcome Outcome(int status) {
  if (WIFEXITED(status)) return {ProcessEnd::kExited, WEXITSTATUS(status)};
  if (WIFSIGNALED(status)) return {ProcessEnd::kSignalled, WTERMSIG(status)};
  return {ProcessEnd::kNotRun, 0};
}

}  // namespace

std::string PathForProgram(const std::string& path) {
  if (path.starts_with('/')) return path;
  const std::unique_ptr<char, decltype(&::free)> folder(::getcwd(nullptr, 0), &::free);
  if (!folder) throw FileError(errno, "cannot find the working folder");
  return JoinPath(folder.get(), path);
}

ProcessOutcome RunProcess(const ProcessRequest& request) {
  if (request.arguments.empty()) return {};
  SpawnActions actions;
  SpawnAttributes attributes;
  std::vector<UniqueFd> copies;
  if (!PrepareSignals(attributes) || !PrepareDescriptors(request, actions, copies)) return {};
  std::vector<std::string> arguments = request.arguments;
  std::vector<std::string> environment = ChildEnvironment(request.environment);
  const std::vector<char*> argv = Pointers(arguments);
  const std::vector<char*> envp = Pointers(environment);
  pid_t pid = 0;
  if (::posix_spawn(&pid, argv[0], actions.Get(), attributes.Get(), argv.data(), envp.data()) != 0) return {};
  copies.clear();

  int status = 0;
  switch (WaitWithin(pid, request.timeout, status)) {
    case Wait::kEnded:
      return Outcome(status);
    case Wait::kTimedOut:
      ::kill(pid, SIGKILL);
      Reap(pid, status);
      return {ProcessEnd::kTimedOut, 0};
    case Wait::kFailed:
      break;
  }
  // The end could not be observed: the caller reaps its children itself, say, and the number may already
  // name another process, which must not be killed.
  return {};
}

}  // namespace zel::pivra::platform
