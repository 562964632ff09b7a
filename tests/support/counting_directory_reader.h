// The real reader of the current directory, counting how often it is asked.
#pragma once

#include "directory_index.h"

namespace pickmate::testing {

class CountingDirectoryReader : public DirectoryReader {
 public:
  std::vector<std::string> namesOfCurrentDirectory() override {
    ++readings;
    return CurrentDirectoryReader().namesOfCurrentDirectory();
  }
  int readings = 0;
};

}  // namespace pickmate::testing
