// Reading an in-memory screen in tests: CP437 rows turned into UTF-8 so a
// failing comparison shows the box characters a user would see.
#pragma once

#include <string>

#include "memory_console.h"

namespace pickmate::testing {

// UTF-8 of a CP437 text.
std::string utf8(const Text& text);
// Row of the screen in UTF-8, trailing blanks removed.
std::string screenRow(const MemoryConsole& console, int row);
// The whole text area, one row a line, trailing blanks and empty bottom rows removed.
std::string screenText(const MemoryConsole& console);
// CP437 bytes of a UTF-8 text, for writing expectations the way the screen shows them.
Text cp437(const std::string& utf8Text);

}  // namespace pickmate::testing
