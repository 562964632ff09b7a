// One line of a menu definition file taken apart: key, attribute and value,
// where each part stands in the line, and the two number readings its keys
// and attributes use. The builder reads its parts, a check looks at where
// they stand: both from this one split.
#pragma once

#include "text.h"

namespace pickmate {

struct DefinitionLine {
  Text key;           // upper-cased, blanks kept
  Text keyAsTyped;    // the same in the case the line has it, for the messages
  int attribute = 0;  // 0..255; 0 when the line gave none
  Text value;         // at most 80 characters, case and blanks kept

  // Character positions, 1 on; 0 when the line has none.
  std::size_t slashColumn = 0;   // the "/" of the colour (one after the first "=" belongs to the value)
  std::size_t equalsColumn = 0;  // the first "="
  Text colourText;               // all between that "/" and the "=" or the line's end; the first two are read
  std::size_t textLength = 0;    // characters after the "=" to the line's end, before the value is cut
};

DefinitionLine splitDefinitionLine(const Text& line);

// Hexadecimal digits from the start of the text until the first other character; none gives 0.
int readHexAttribute(const Text& digits);

// How many characters of a colour the attribute is read from: the
// hexadecimal digits at the start of its first two characters.
std::size_t hexDigitsRead(const Text& colourText);

// The number that characters 2 and 3 of a key spell, read the way the PC's
// VAL reads a number: leading blanks, a sign, digits and a decimal point,
// up to the first character that cannot continue it; a fraction goes to the
// nearest whole number (a half to the even one); nothing readable gives 0.
int keyNumber(const Text& key);

}  // namespace pickmate
