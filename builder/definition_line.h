// One line of a menu definition file taken apart: key, attribute and value,
// and the two number readings its keys and attributes use.
#pragma once

#include "text.h"

namespace pickmate {

struct DefinitionLine {
  Text key;           // upper-cased, blanks kept
  int attribute = 0;  // 0..255; 0 when the line gave none
  Text value;         // at most 80 characters, case and blanks kept
};

DefinitionLine splitDefinitionLine(const Text& line);

// Hexadecimal digits from the start of the text until the first other character; none gives 0.
int readHexAttribute(const Text& digits);

// The number that characters 2 and 3 of a key spell, read the way the PC's
// VAL reads a number: leading blanks, a sign, digits and a decimal point,
// up to the first character that cannot continue it; a fraction goes to the
// nearest whole number (a half to the even one); nothing readable gives 0.
int keyNumber(const Text& key);

}  // namespace pickmate
