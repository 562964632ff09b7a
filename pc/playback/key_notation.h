// Keys written out for a script, as `pickmate shot --keys` takes them:
// names and characters separated by blanks or commas, e.g. "F3 Down Enter"
// or "Down,Down,Esc"; each word a key's name or character as the kit names
// keys (keyWordNamed in key_word.h).
#pragma once

#include <string>
#include <vector>

#include "key_word.h"

namespace pickmate::pc {

struct KeyScript {
  std::vector<KeyWord> keys;        // as the BIOS buffer holds them
  std::vector<std::string> words;   // each key as it was written
  std::string error;                // the first word that names no key, when there is one
};

KeyScript parseKeys(const std::string& notation);

}  // namespace pickmate::pc
