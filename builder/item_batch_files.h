// The placeholder batch file of every defined choice: it shows the choice,
// says the option is not implemented yet and starts the menu program again.
// A batch file that exists is never touched, so the user's edits survive
// every later build; a new one appears whole or not at all, so an empty or
// cut-off placeholder of a failed or killed build is never taken as the
// user's.
#pragma once

#include "build.h"

namespace pickmate {

// Ends the patch's line, closes every file, then writes the missing batch
// files with one progress mark per menu. A file that cannot be created gets a
// message and the build goes on.
// With followChoices (pickmate build), the batch files then follow their
// choices (choice_following.h): a placeholder that is still exactly
// what a build wrote for an older text of its choice is written again,
// and an untouched one of a choice no longer defined is removed, each named
// in a note; a file with any edit is kept (and named when its choice is
// gone). None is touched while the build counts an error, when the
// definition defines no choice, or when it is read-only: a note says so.
void generateItemBatchFiles(Build& build);

// The prefix letter and the number in two digits: C00 .. C10.
Text prefixTag(const Text& prefixLetter, int number);

// "F" and the number in two digits: F01 .. F10.
Text keyTag(int number);

// @C03.BAT for main-menu choice 3, @C03@C01.BAT for choice 1 of sub-menu 3.
Text choiceFileName(const Text& prefixLetter, int menu, int choice);

}  // namespace pickmate
