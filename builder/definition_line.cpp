/*
 * Divides a definition line at its first "=" and at a "/" before it, and reads the numbers in keys
 * and attributes. Bad input is not reported here: a reading stops at the first character it cannot
 * use and keeps what it has so far.
 */
#include "definition_line.h"

#include <cmath>

namespace pickmate {

namespace {

constexpr std::size_t valueMaximum = 80;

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
        // For ".7" the scale is 0.1 when the 7 arrives, which gives 0.7; a second point ends the
        // number, as the scale is no longer 0.
        value += (character - '0') * scale;
        scale /= 10;
      }
    } else if (character == '.' && scale == 0) {
      scale = 0.1;
    } else {
      break;
    }
  }
  return sign * value;
}

}  // namespace

// "1F" gives 1 * 16 + 15 = 31, and "1G" gives 1. The length is not limited here; the 0..255 range
// holds because splitDefinitionLine passes two characters at most.
int readHexAttribute(const Text& digits) {
  int value = 0;
  for (char character : digits) {
    int digit = hexDigitValue(character);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

// "F07" gives 7 and "F.7" gives 1. The result can be negative, as "F-3" gives -3.
int keyNumber(const Text& key) {
  return static_cast<int>(std::nearbyint(readDecimal(middle(key, 2, 2))));
}

// "Title/1F=My Menu" becomes key "TITLE", attribute 31 and value "My Menu".
DefinitionLine splitDefinitionLine(const Text& line) {
  std::size_t equals = line.find('=');
  std::size_t slash = line.find('/');
  // A "/" behind the first "=" belongs to the value.
  if (equals != Text::npos && equals < slash) slash = Text::npos;
  Text head = equals != Text::npos ? line.substr(0, equals) : line;

  DefinitionLine parts;
  Text attributeText = "0";
  Text key = head;
  if (slash != Text::npos) {
    attributeText = head.substr(slash + 1, 2);
    key = head.substr(0, slash);
  }
  // With "=" as the last character the start equals the line's length, which substr allows; the
  // value is then empty.
  if (equals != Text::npos) parts.value = line.substr(equals + 1, valueMaximum);
  parts.key = upperCase(key);
  parts.attribute = readHexAttribute(attributeText);
  return parts;
}

}  // namespace pickmate
