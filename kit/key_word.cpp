#include "key_word.h"

#include <string>
#include <string_view>
#include <utility>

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

std::optional<KeyWord> keyWordNamed(std::string_view name) {
  if (name.size() == 1) {
    const auto character = static_cast<unsigned char>(name[0]);
    if (character < 0x21 || character > 0x7E) return std::nullopt;
    return keyWordOfCharacter(character);
  }
  static constexpr std::pair<std::string_view, KeyWord> named[] = {
      {"UP", keyWord::up},       {"DOWN", keyWord::down},   {"LEFT", keyWord::left},   {"RIGHT", keyWord::right},
      {"HOME", keyWord::home},   {"END", keyWord::end},     {"PGUP", keyWord::pageUp}, {"PGDN", keyWord::pageDown},
      {"ENTER", keyWord::enter}, {"ESC", keyWord::escape},  {"SPACE", keyWord::space}, {"TAB", keyWord::tab},
      {"BACKSPACE", keyWord::backspace},
  };
  std::string upper(name);
  for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  for (const auto& [keyName, word] : named) {
    if (upper == keyName) return word;
  }
  // F and the number in one or two digits (F03 is F3): F1 .. F10.
  if (upper.size() < 2 || upper.size() > 3 || upper[0] != 'F') return std::nullopt;
  int number = 0;
  for (char digit : upper.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number >= 1 && number <= 10) return keyWord::functionKey(number);
  return std::nullopt;
}

}  // namespace pickmate
