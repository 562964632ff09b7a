// The first half of the options program: the editor question and the prefix
// question, each asked again until its answer passes its check.
#pragma once

#include "console.h"

namespace pickmate {

struct OptionsAnswers {
  Text editorName;    // upper-cased, empty included, never holding < > | or %
  Text prefixLetter;  // upper-cased, one letter A-Z
};

// Exactly one letter, in either case.
bool isValidPrefixLetter(const Text& answer);

// Anything without < > | or %.
bool isValidEditorName(const Text& answer);
// Whether every line of "#OPT.BAT" stays within what DOS reads of a batch line.
bool editorNameFits(const Text& answer);

// Sets up the screen, asks both questions and returns the answers; writes no file.
OptionsAnswers runOptionsDialog(Console& console);

}  // namespace pickmate
