/*
 * Cuts the notation into words at blanks and commas and looks each up; a word that names no key is
 * skipped, and the first such is kept as the error.
 */
#include "key_notation.h"

#include "key_word.h"

namespace pickmate::pc {

KeyScript parseKeys(const std::string& notation) {
  KeyScript script;
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    if (std::optional<KeyWord> key = keyWordNamed(word)) {
      script.keys.push_back(*key);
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
  // Takes a last word that no separator follows.
  flush();
  return script;
}

}  // namespace pickmate::pc
