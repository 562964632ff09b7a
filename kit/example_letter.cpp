/*
 * Rewrites each prefix-and-letter pair in a copy of the text.
 */
#include "example_letter.h"

#include "menu_system.h"

namespace pickmate {

Text exampleForLetter(const Text& text, char letter) {
  const Text from{prefixSign, exampleLetter}, to{prefixSign, letter};
  Text result = text;
  // Searching again from the replaced pair itself would never end for letter C.
  for (std::size_t at = result.find(from); at != Text::npos; at = result.find(from, at + to.size())) {
    result.replace(at, from.size(), to);
  }
  return result;
}

}  // namespace pickmate
