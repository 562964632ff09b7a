// The first half of the options program: the editor question and the prefix
// question, asked again until the prefix answer passes the check.
#pragma once

#include "console.h"

namespace pickmate {

struct OptionsAnswers {
  Text editorName;    // upper-cased, any answer, empty included
  Text prefixLetter;  // upper-cased; normally one letter, but an accepted answer is kept whole
};

// Accepted when the upper-cased answer is neither less than "A" nor greater
// than "Z" in byte order, so "AB" passes and "ZA" does not.
bool isValidPrefixLetter(const Text& answer);

// Sets up the screen, asks both questions and returns the answers; writes no file.
OptionsAnswers runOptionsDialog(Console& console);

}  // namespace pickmate
