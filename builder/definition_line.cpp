/*
 * Splits a definition line into key, colour and value by the positions of "/" and "=", and reads
 * the numbers in them. Nothing here reports an error: the number readers stop at the first
 * character they cannot use and return what they have, 0 if nothing. hexDigitsRead lets a caller
 * tell a colour of 0 from one with no digits.
 */
#include "definition_line.h"

#include <cmath>

namespace pickmate {

namespace {

constexpr std::size_t valueMaximum = 80;
constexpr std::size_t attributeDigitCount = 2;

int hexDigitValue(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  return -1;
}

// Reads a decimal number from the start of a short text as VAL would.
double readDecimal(const Text& text) {
  std::size_t position = 0;
  while (position < text.size() && text[position] == ' ') ++position;
  double sign = 1;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    if (text[position] == '-') sign = -1;
    ++position;
  }
  double value = 0;
  double scale = 0;  // 0 until the decimal point, then the weight of the next digit
  for (; position < text.size(); ++position) {
    char character = text[position];
    if (character >= '0' && character <= '9') {
      if (scale == 0) {
        value = value * 10 + (character - '0');
      } else {
        value += (character - '0') * scale;
        scale /= 10;
      }
    } else if (character == '.' && scale == 0) {
      // Only the first point counts; a second one ends the number, so "1.2.3" reads as 1.2.
      scale = 0.1;
    } else {
      break;
    }
  }
  return sign * value;
}

}  // namespace

// "1F" gives 1 * 16 + 15 = 31, and "1G" stops at 1. The length is not limited here;
// splitDefinitionLine passes at most two digits.
int readHexAttribute(const Text& digits) {
  int value = 0;
  for (char character : digits) {
    int digit = hexDigitValue(character);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

std::size_t hexDigitsRead(const Text& colourText) {
  std::size_t read = 0;
  while (read < attributeDigitCount && read < colourText.size() && hexDigitValue(colourText[read]) >= 0) ++read;
  return read;
}

int keyNumber(const Text& key) {
  // Under the default rounding mode a half goes to the even number, so ".5" gives 0, as does a
  // text without digits.
  return static_cast<int>(std::nearbyint(readDecimal(middle(key, 2, 2))));
}

// "F01/1f=Chess" gives the key "F01", slashColumn 4, colourText "1f", attribute 31, equalsColumn 7
// and the value "Chess". Columns count from 1, hence the + 1 on each position.
DefinitionLine splitDefinitionLine(const Text& line) {
  std::size_t equals = line.find('=');
  std::size_t slash = line.find('/');
  // A "/" behind the first "=" belongs to the value.
  if (equals != Text::npos && equals < slash) slash = Text::npos;
  Text head = equals != Text::npos ? line.substr(0, equals) : line;

  DefinitionLine parts;
  Text key = head;
  if (slash != Text::npos) {
    parts.slashColumn = slash + 1;
    parts.colourText = head.substr(slash + 1);
    key = head.substr(0, slash);
  }
  if (equals != Text::npos) {
    parts.equalsColumn = equals + 1;
    // Measured before the value is cut to 80 characters, so a longer text can still be noticed.
    parts.textLength = line.size() - equals - 1;
    parts.value = line.substr(equals + 1, valueMaximum);
  }
  parts.keyAsTyped = key;
  parts.key = upperCase(key);
  // Without a "/" the attribute text is "0": none given.
  parts.attribute = slash != Text::npos ? readHexAttribute(parts.colourText.substr(0, attributeDigitCount)) : 0;
  return parts;
}

}  // namespace pickmate
