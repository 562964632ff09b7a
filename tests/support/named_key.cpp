/*
 * Reads a one-byte name as the character itself before trying the named keys; an unknown name is
 * reported without stopping the test.
 */
#include "named_key.h"

#include <gtest/gtest.h>

#include <string>

namespace pickmate::testing {

KeyWord key(std::string_view name) {
  if (name.size() == 1) return keyWordOfCharacter(static_cast<unsigned char>(name[0]));
  if (std::optional<KeyWord> named = keyWordNamed(name)) return *named;
  ADD_FAILURE() << "no key is named " << std::string(name);
  return 0;
}

}  // namespace pickmate::testing
