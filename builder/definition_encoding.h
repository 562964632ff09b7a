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
  bool isUtf8() const { return valid_ && utf8Characters_ > 0; }
  // Not UTF-8, but its UTF-8 characters beyond ASCII are at least as many as
  // the bytes that are none: most likely UTF-8 with a few stray bytes. A
  // code page 437 file's box lines hold a UTF-8 form now and then by chance,
  // among many more bytes that are none.
  bool isNearlyUtf8() const { return !valid_ && utf8Characters_ > 0 && utf8Characters_ >= strayBytes_; }
  // The first UTF-8 character beyond ASCII, and its line (1 on).
  const Text& firstUtf8Character() const { return firstUtf8Character_; }
  long firstUtf8Line() const { return firstUtf8Line_; }

 private:
  bool valid_ = true;
  unsigned long long utf8Characters_ = 0;  // well-formed, of two bytes or more
  unsigned long long strayBytes_ = 0;      // no part of a well-formed character
  long lines_ = 0;
  Text firstUtf8Character_;
  long firstUtf8Line_ = 0;
};

// The columns (byte positions, 1 on) of the line's bytes that are no part of
// a well-formed UTF-8 character.
std::vector<std::size_t> strayByteColumns(const Text& line);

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
