/*
 * Stores the variables in a plain list searched from the start, with names upper-cased on both
 * writing and reading so that case does not matter.
 */
#include "dos_environment.h"

#include <algorithm>

#include "text.h"

namespace pickmate::pc {

std::optional<std::string> DosEnvironment::value(const std::string& name) const {
  const std::string wanted = upperCase(name);
  for (const auto& [variable, value] : variables_) {
    if (variable == wanted) return value;
  }
  return std::nullopt;
}

void DosEnvironment::set(const std::string& name, const std::string& value) {
  const std::string upper = upperCase(name);
  auto found = std::find_if(variables_.begin(), variables_.end(), [&](const Variable& v) { return v.first == upper; });
  // Erasing and appending moves a changed variable to the end: after A, B and a new value for A,
  // the order is B, A.
  if (found != variables_.end()) variables_.erase(found);
  if (!value.empty()) variables_.emplace_back(upper, value);
}

}  // namespace pickmate::pc
