// The command processor's environment: NAME=value pairs in the order they
// were set, names in upper case as Set writes them, values as given.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pickmate::pc {

class DosEnvironment {
 public:
  using Variable = std::pair<std::string, std::string>;

  // The value of the variable named in any case.
  std::optional<std::string> value(const std::string& name) const;
  // An empty value removes the variable, as Set does.
  void set(const std::string& name, const std::string& value);
  const std::vector<Variable>& variables() const { return variables_; }

 private:
  std::vector<Variable> variables_;
};

}  // namespace pickmate::pc
