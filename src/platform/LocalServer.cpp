#include "platform/LocalServer.h"

#include <unistd.h>

#include <sstream>

#include "platform/Companions.h"
#include "platform/FileError.h"
#include "platform/MemoryFile.h"
#include "platform/Path.h"
#include "platform/RunProcess.h"

namespace zel::pivra::platform {
namespace {

constexpr int kResultDescriptor = 3;
constexpr std::size_t kResultLimit = std::size_t{64} * 1024;

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<std::string> FindLocalServer(std::string_view progId) {
  if (!IsPlainName(progId)) return std::nullopt;
  try {
    std::string program = JoinPath(CompanionPath("Components"), progId);
    if (::access(program.c_str(), X_OK) != 0) return std::nullopt;
    return program;
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> CallLocalServer(const LocalServerCall& call) {
  const std::optional<std::string> program = FindLocalServer(call.progId);
  if (!program) return std::nullopt;
  try {
    const UniqueFd results = MakeMemoryFile("results");
    ProcessRequest request;
    request.arguments = {*program, call.method};
    request.arguments.insert(request.arguments.end(), call.parameters.begin(), call.parameters.end());
    request.descriptors = {{results.Get(), kResultDescriptor}};
    if (!RunProcess(request).Succeeded()) return std::nullopt;
    std::istringstream text(ReadWholeFile(results.Get(), kResultLimit));
    std::vector<std::string> words;
    for (std::string word; text >> word;) words.push_back(word);
    return words;
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace zel::pivra::platform
