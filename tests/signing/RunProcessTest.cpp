/*
 * Starts small system programs through RunProcess and checks what reaches them and how their end
 * is reported. Scripts answer through a memory file on descriptor 3, which Output sets up and
 * reads back after the program has ended. This leaves standard output out of the exchange, and the
 * expected texts show exactly which words, variables and descriptors arrived.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/MemoryFile.h"
#include "platform/RunProcess.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::platform {
namespace {

using namespace std::chrono_literals;

// Runs a shell script whose output, written to descriptor 3, is returned.
std::string Output(ProcessRequest request, std::string_view script, std::vector<std::string> words = {}) {
  const UniqueFd output = MakeMemoryFile("output");
  // After -c and the script, the shell takes the next word as $0. The extra "script" fills that
  // place, so the caller's words begin at $1 and "$@" holds them without loss.
  request.arguments = {"/bin/sh", "-c", std::string(script), "script"};
  request.arguments.insert(request.arguments.end(), words.begin(), words.end());
  request.descriptors.push_back({output.Get(), 3});
  EXPECT_TRUE(RunProcess(request).Succeeded());
  return ReadWholeFile(output.Get(), 1 << 16);
}

// printf repeats its format for each word, so a bar closes every one. The empty last word shows as
// the second of the two bars at the end.
TEST(RunProcess, PassesEachArgumentAsOneWordWithoutAShell) {
  const std::vector<std::string> words = {"two words", "\"quoted\"", "; rm -rf /", "$(id)", "-passin", ""};
  EXPECT_EQ(Output({}, "printf '%s|' \"$@\" >&3", words), "two words|\"quoted\"|; rm -rf /|$(id)|-passin||");
}

TEST(RunProcess, GivesTheProgramItsOwnEnvironmentFolderAndDescriptorsOnly) {
  const testing::ScratchFolder folder;
  ProcessRequest request;
  request.environment = {{"RANDFILE", "/seed"}, {"HOME", "/elsewhere"}};
  request.workingFolder = folder.Root();
  const UniqueFd secret = MakeMemoryFile("secret", "pass word\n");
  request.descriptors = {{secret.Get(), 5}};
  // A descriptor of the caller's that is not closed on exec must not reach the program either.
  const UniqueFd stray(::open("/dev/null", O_RDONLY));
  // Descriptors 0 to 2 are the standard ones, 3 is the output and 5 the secret. The 4 is opened by
  // ls itself to read the folder, taking the lowest free number; a leaked descriptor would add to
  // the list.
  const std::string seen = Output(request,
                                  "echo \"$RANDFILE $HOME $(pwd)\" >&3; cat <&5 >&3; "
                                  "ls /proc/self/fd | sort -n | tr '\\n' ' ' >&3");
  EXPECT_EQ(seen, "/seed /elsewhere " + folder.Root() + "\npass word\n0 1 2 3 4 5 ");
  // The variables must be set for the program alone, not in the caller's environment.
  EXPECT_EQ(std::getenv("RANDFILE"), nullptr);
}

TEST(RunProcess, ReportsHowTheProgramEnded) {
  ProcessRequest request;
  request.arguments = {"/bin/sh", "-c", "exit 7"};
  const ProcessOutcome exited = RunProcess(request);
  EXPECT_EQ(exited.end, ProcessEnd::kExited);
  EXPECT_EQ(exited.status, 7);

  // The sleep lasts far longer than the limit of five seconds below, so passing shows that the
  // call did not wait for the program's natural end.
  request.arguments = {"/bin/sleep", "30"};
  request.timeout = 200ms;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunProcess(request).end, ProcessEnd::kTimedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

  request.arguments = {"/no/such/program"};
  EXPECT_EQ(RunProcess(request).end, ProcessEnd::kNotRun);
  request.arguments = {"/bin/true"};
  request.descriptors = {{0, 2}};  // the standard descriptors are not the caller's to give
  EXPECT_EQ(RunProcess(request).end, ProcessEnd::kNotRun);
}

TEST(RunProcess, MakesRelativePathsAbsoluteForAProgramInAnotherFolder) {
  EXPECT_EQ(PathForProgram("/a/b"), "/a/b");
  // With a null buffer getcwd allocates the text itself, which is why it is freed below.
  char* here = ::getcwd(nullptr, 0);
  EXPECT_EQ(PathForProgram("id.p12"), std::string(here) + "/id.p12");
  std::free(here);
}

}  // namespace
}  // namespace zel::pivra::platform
