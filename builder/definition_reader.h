// Reads a menu definition file into the menu model, echoing every line and
// asking the user what to do about each statement it cannot place.
#pragma once

#include "build.h"

namespace pickmate {

// Reads the open file to its end; a UTF-8 file is read as its code page 437
// text, and every character with no code page 437 form counts as an error.
// Ends the program (ProgramEnd) when the user answers Q to a syntax-error
// question.
void readDefinitionFile(Build& build, FileHandle definitionFile);

}  // namespace pickmate
