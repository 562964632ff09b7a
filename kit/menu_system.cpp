/*
 * Tests for and builds the sign-and-letter prefix; a letter of either case passes the test.
 */
#include "menu_system.h"

namespace pickmate {

bool isMenuSystemPrefix(const Text& prefix) {
  return prefix.size() == 2 && prefix[0] == prefixSign && isOneLetter(prefix.substr(1));
}

Text prefixOfLetter(const Text& letter) { return Text(1, prefixSign) + letter; }

}  // namespace pickmate
