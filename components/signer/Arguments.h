// The command line of the signing tool: a command, options with or without a value, and file operands.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zel::pivra::signer {

class Arguments {
 public:
  // Takes the words after the command. Raises ToolError for an option that is not known or lacks its value.
  explicit Arguments(const std::vector<std::string>& words);

  bool Has(const std::string& flag) const { return flags_.contains(flag); }
  std::optional<std::string> Value(const std::string& option) const;
  // The option's value; raises ToolError when it was not given.
  std::string Required(const std::string& option) const;
  const std::vector<std::string>& Operands() const& { return operands_; }
  const std::vector<std::string>& Operands() const&& = delete;
  // Raises ToolError when an option or flag outside `allowed` was given.
  void Allow(const std::set<std::string>& allowed) const;

 private:
  std::set<std::string> flags_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> operands_;
};

}  // namespace zel::pivra::signer
