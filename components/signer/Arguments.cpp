/*
 * Sorts the words of a command line into flags, options with values and operands, using two fixed
 * tables. The constructor rejects what neither table knows; a command then narrows the set with
 * `Allow` and fetches its values with `Value` or `Required`.
 */
#include "Arguments.h"

#include "ToolError.h"

namespace zel::pivra::signer {
namespace {

const std::set<std::string> kValueOptions = {"-in",       "-out",     "-passin",  "-nameopt", "-certopt",
                                             "-certfile", "-outform", "-privkey", "-digest",  "-signtime"};
const std::set<std::string> kFlags = {"-nokeys", "-nodes", "-nocerts", "-text", "-noout", "-nocrl", "-sha1", "-binary"};

}  // namespace

Arguments::Arguments(const std::vector<std::string>& words) {
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::string& word = words[index];
    if (kFlags.contains(word)) {
      flags_.insert(word);
    } else if (kValueOptions.contains(word)) {
      if (index + 1 == words.size()) throw ToolError("option " + word + " needs a value");
      // Takes the next word unexamined, so a value may begin with a dash. When an option is
      // repeated, the last value stays.
      values_[word] = words[++index];
    } else if (word.size() > 1 && word[0] == '-') {
      throw ToolError("unknown option " + word);
    } else {
      // A lone "-" counts as an operand too.
      operands_.push_back(word);
    }
  }
}

std::optional<std::string> Arguments::Value(const std::string& option) const {
  const auto found = values_.find(option);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string Arguments::Required(const std::string& option) const {
  const auto value = Value(option);
  if (!value) throw ToolError("option " + option + " is needed");
  return *value;
}

// Looks at flags and valued options; operands are not checked here.
void Arguments::Allow(const std::set<std::string>& allowed) const {
  for (const std::string& flag : flags_) {
    if (!allowed.contains(flag)) throw ToolError("option " + flag + " does not belong to this command");
  }
  for (const auto& [option, value] : values_) {
    if (!allowed.contains(option)) throw ToolError("option " + option + " does not belong to this command");
  }
}

}  // namespace zel::pivra::signer
