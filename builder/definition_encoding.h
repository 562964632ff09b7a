// The two encodings a definition file may come in: code page 437, as a DOS
// editor writes it, or UTF-8, as a Linux editor does. A file is taken as
// UTF-8 only when all of it is valid UTF-8 and it holds a character beyond
// ASCII; a code page 437 file with box or accented characters never is.
#pragma once

#include <vector>

#include "text.h"

namespace pickmate {

// Looks at the lines of one file, one at a time, for the encoding.
class DefinitionEncodingCheck {
 public:
  void look(const Text& line);
  bool isUtf8() const { return valid_ && beyondAscii_; }

 private:
  bool valid_ = true;
  bool beyondAscii_ = false;
};

// A character with no code page 437 form, stored as "?".
struct UnmappedCharacter {
  int column;      // its character position in the line, 1 on
  Text character;  // its UTF-8 bytes
};

struct Cp437Line {
  Text text;
  std::vector<UnmappedCharacter> unmapped;
  bool cut = false;  // the line held more than 255 characters
};

// A line of a UTF-8 file as code page 437 bytes, one byte a character; its
// first 255 characters, as a code page 437 line keeps its first 255 bytes.
Cp437Line cp437FromUtf8(const Text& utf8Line);

}  // namespace pickmate
