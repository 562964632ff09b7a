// A key for a test, by the name the kit gives it ("F1", "Up", "Enter",
// "Backspace") or as the one character it types (any byte, controls too):
// the key word the PC's keyboard gives. A name that names no key fails the test.
#pragma once

#include <string_view>

#include "key_word.h"

namespace pickmate::testing {

KeyWord key(std::string_view name);

}  // namespace pickmate::testing
