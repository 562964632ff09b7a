/*
 * Splits a key script into words and turns each into a BIOS key word, from the keyboard rows for a
 * single character, else from the named keys or the F-key number. An unknown word is left out and
 * parsing goes on, so a caller has to look at error as well as keys.
 */
#include "key_notation.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "text.h"

namespace pickmate::pc {

namespace {

constexpr std::pair<const char*, std::uint16_t> namedKeys[] = {
    {"UP", 0x4800},    {"DOWN", 0x5000},  {"LEFT", 0x4B00},  {"RIGHT", 0x4D00},     {"HOME", 0x4700},
    {"END", 0x4F00},   {"PGUP", 0x4900},  {"PGDN", 0x5100},  {"ENTER", 0x1C0D},     {"ESC", 0x011B},
    {"SPACE", 0x3920}, {"TAB", 0x0F09},   {"BACKSPACE", 0x0E08},
};

// The scan codes of the main keyboard's rows, for keys typed as characters.
constexpr const char* scanRows[] = {"1234567890-=", "QWERTYUIOP[]", "ASDFGHJKL;'`", "ZXCVBNM,./"};
// Codes run on along a row: E, at index 2 of the second, is 10h + 2 = 12h.
constexpr std::uint8_t scanRowStarts[] = {0x02, 0x10, 0x1E, 0x2C};
constexpr std::uint8_t scanF1 = 0x3B;

std::uint8_t scanCodeOf(char character) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  for (int row = 0; row < 4; ++row) {
    const std::string keys = scanRows[row];
    const auto at = keys.find(upper);
    if (at != std::string::npos) return scanRowStarts[row] + at;
  }
  // A sign in no row, such as !, gets scan code 0, so its key word is 0021h.
  return 0;
}

}  // namespace

std::optional<std::uint16_t> keyWordOf(const std::string& name) {
  if (name.size() == 1) {
    const unsigned char c = name[0];
    if (c < 0x21 || c > 0x7E) return std::nullopt;
    // Case stays in the character only: a is 1E61h, A is 1E41h.
    return static_cast<std::uint16_t>((scanCodeOf(c) << 8) | c);
  }
  const std::string upper = upperCase(name);
  for (const auto& [keyName, word] : namedKeys) {
    if (upper == keyName) return word;
  }
  // At most two digits reach stoi, so it cannot overflow. F10 gives 3Bh + 9 = 44h, thus 4400h; F0
  // and F11 name no key.
  if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F' &&
      std::all_of(upper.begin() + 1, upper.end(), [](unsigned char c) { return std::isdigit(c); })) {
    const int number = std::stoi(upper.substr(1));
    if (number >= 1 && number <= 10) return static_cast<std::uint16_t>((scanF1 + number - 1) << 8);
  }
  return std::nullopt;
}

KeyScript parseKeys(const std::string& notation) {
  KeyScript script;
  std::string word;
  auto flush = [&] {
    // Separators in a row, as in "Up, Down", leave empty words that count for nothing.
    if (word.empty()) return;
    if (std::optional<std::uint16_t> key = keyWordOf(word)) {
      script.keys.push_back(key.value());
      script.words.push_back(word);
    } else if (script.error.empty()) {
      script.error = word;
    }
    word.clear();
  };
  for (char c : notation) {
    if (c == ' ' || c == ',') {
      flush();
    } else {
      word += c;
    }
  }
  flush();
  return script;
}

}  // namespace pickmate::pc
