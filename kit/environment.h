// The DOS environment as the builder reads it.
#pragma once

#include "text.h"

namespace pickmate {

class Environment {
 public:
  virtual ~Environment() = default;
  // The value of the variable whose name matches exactly (with case); empty when there is none.
  virtual Text lookup(const Text& name) const = 0;
};

}  // namespace pickmate
