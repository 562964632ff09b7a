// The environment of the running process, read as DOS programs read theirs.
#pragma once

#include "environment.h"

namespace pickmate {

class ProcessEnvironment : public Environment {
 public:
  // The value of the entry whose name (the part before its first "=") is
  // exactly this one, read at the time of the call.
  Text lookup(const Text& name) const override;
};

}  // namespace pickmate
