// A name beside an output where an operation of several steps builds its result: each step replaces
// the staged file, and the output takes the finished file's place in one rename at the end. Until then
// the output stays as it was; a staged file that is not committed is removed.
#pragma once

#include <string>
#include <vector>

namespace zel::pivra::processor {

class StagedOutput {
 public:
  // Raises -17 when no file can be made beside the output.
  StagedOutput(const std::string& output, std::vector<std::string> inputs);
  ~StagedOutput();
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  // The staged file, for the steps to write.
  const std::string& Path() const& { return path_; }
  const std::string& Path() const&& = delete;
  // Puts the staged file in the output's place. Raises -17 when that fails.
  void Commit();
  // Whether the path is the staged file of an operation running on this thread: a step's result put there is
  // read by the next step or moved on, never needed on the disk.
  static bool IsStaged(const std::string& path);

 private:
  std::string output_;
  std::vector<std::string> inputs_;
  std::string path_;
  bool committed_ = false;
  const StagedOutput* outer_;  // the staged output opened on this thread before this one
};

}  // namespace zel::pivra::processor
