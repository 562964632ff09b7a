#include "key_word.h"

#include <string_view>

namespace pickmate {

namespace {

// The scan codes of the main keyboard's rows, for keys typed as characters.
constexpr std::string_view scanRows[] = {"1234567890-=", "QWERTYUIOP[]", "ASDFGHJKL;'`", "ZXCVBNM,./"};
constexpr unsigned char scanRowStarts[] = {0x02, 0x10, 0x1E, 0x2C};
constexpr unsigned char backslashScanCode = 0x2B;

unsigned char scanCodeOfKey(unsigned char character) {
  const char upper = character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                                          : static_cast<char>(character);
  for (int row = 0; row < 4; ++row) {
    const auto at = scanRows[row].find(upper);
    if (at != std::string_view::npos) return static_cast<unsigned char>(scanRowStarts[row] + at);
  }
  return 0;
}

// Ctrl held with the key that types this character: Ctrl-A is 1 .. Ctrl-Z
// 26, then Ctrl-[ (Esc) 27, Ctrl-\ 28, Ctrl-] 29, Ctrl-6 30 and Ctrl-- 31.
unsigned char scanCodeOfControl(unsigned char character) {
  if (character >= 1 && character <= 26) return scanCodeOfKey(static_cast<unsigned char>('A' + character - 1));
  switch (character) {
    case 0: return scanCodeOfKey('2');  // Ctrl-@ is Ctrl-2 on the PC, and types no character
    case 28: return backslashScanCode;
    case 29: return scanCodeOfKey(']');
    case 30: return scanCodeOfKey('6');
    case 31: return scanCodeOfKey('-');
    default: return 0;
  }
}

}  // namespace

KeyWord keyWordOfCharacter(unsigned char character) {
  switch (character) {
    case '\r': return keyWord::enter;
    case 27: return keyWord::escape;
    case 8: return keyWord::backspace;
    case '\t': return keyWord::tab;
    case ' ': return keyWord::space;
    default: break;
  }
  if (character == 0) return keyWordOf(scanCodeOfControl(0), 0);
  if (character < 32) return keyWordOf(scanCodeOfControl(character), character);
  if (character < 127) return keyWordOf(scanCodeOfKey(character), character);
  return character;
}

Text consoleKeyText(KeyWord word) {
  if (characterOf(word) == 0) return Text{'\0', static_cast<char>(scanCodeOf(word))};
  return Text(1, static_cast<char>(characterOf(word)));
}

}  // namespace pickmate
