// Keys written out for a script, as `pickmate shot --keys` takes them:
// names and characters separated by blanks or commas, e.g. "F3 Down Enter"
// or "Down,Down,Esc". Names, in any case: F1..F10, Up, Down, Left, Right,
// Home, End, PgUp, PgDn, Enter, Esc, Space, Tab, Backspace. Any other single
// character but the blank and the comma (letters, digits, signs) is that key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pickmate::pc {

struct KeyScript {
  std::vector<std::uint16_t> keys;  // BIOS key words, scan code << 8 | character
  std::vector<std::string> words;   // each key as it was written
  std::string error;                // the first word that names no key, when there is one
};

KeyScript parseKeys(const std::string& notation);

// One name or character as a key word.
std::optional<std::uint16_t> keyWordOf(const std::string& name);

}  // namespace pickmate::pc
