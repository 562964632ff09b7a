// An environment made of the variables a test names.
#pragma once

#include <map>

#include "environment.h"

namespace pickmate::testing {

class MapEnvironment : public Environment {
 public:
  MapEnvironment() = default;
  MapEnvironment(std::initializer_list<std::pair<const Text, Text>> variables) : variables_(variables) {}
  Text lookup(const Text& name) const override {
    auto found = variables_.find(name);
    return found == variables_.end() ? Text() : found->second;
  }

 private:
  std::map<Text, Text> variables_;
};

}  // namespace pickmate::testing
