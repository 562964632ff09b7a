// The console of the fuzz targets that read definitions: it never runs out
// of keys, and every syntax-error question gets a C.
#pragma once

#include "memory_console.h"

namespace pickmate::fuzzing {

class AnsweringConsole : public MemoryConsole {
 public:
  bool keyAvailable() override { return true; }
  std::optional<KeyWord> readKey() override { return keyWordOfCharacter('C'); }
};

}  // namespace pickmate::fuzzing
