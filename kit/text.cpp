/*
 * Small helpers that compare byte values directly, so no locale setting changes their results.
 */
#include "text.h"

namespace pickmate {

Text upperCase(Text text) {
  for (char& byte : text) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  }
  return text;
}

bool isOneLetter(const Text& text) {
  if (text.size() != 1) return false;
  char letter = upperCase(text)[0];
  return letter >= 'A' && letter <= 'Z';
}

Text numberText(long number) {
  Text sign = number < 0 ? "-" : " ";
  // Negating after the cast to unsigned also works for the lowest long, whose positive counterpart
  // does not fit in a long.
  unsigned long magnitude = number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
  return sign + std::to_string(magnitude) + " ";
}

Text middle(const Text& text, std::size_t position, std::size_t count) {
  // The check keeps substr from throwing; middle("ABC", 2, 1) gives "B".
  if (position < 1 || position > text.size()) return Text();
  return text.substr(position - 1, count);
}

bool isControlByte(char byte) {
  // Where char is signed, bytes above 127 are negative and would pass as below 32 without this
  // cast.
  auto value = static_cast<unsigned char>(byte);
  return value < 32 || value == 127;
}

Text repeated(char byte, std::size_t count) { return Text(count, byte); }

}  // namespace pickmate
