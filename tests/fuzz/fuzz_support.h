// What both fuzz targets share: a scratch directory that is the current
// directory for the whole run, and a console that answers every question.
#pragma once

#include <string>

#include "memory_console.h"

namespace pickmate::fuzzing {

// Makes a fresh directory under the temporary folder the current directory, once.
void enterScratchDirectory();

// Writes the bytes to a file of the current directory, replacing it.
void writeWholeFile(const std::string& name, const std::string& bytes);

// A console that never runs out of keys: every syntax-error question gets a C.
class AnsweringConsole : public MemoryConsole {
 public:
  bool keyAvailable() override { return true; }
  Text readKey() override { return "C"; }
};

}  // namespace pickmate::fuzzing
