// Reads a menu definition file into the menu model, echoing every line and
// asking the user what to do about each statement it cannot place.
#pragma once

#include "builder_run.h"

namespace pickmate {

// Reads the open file to its end. Ends the program (ProgramEnd) when the user
// answers Q to a syntax-error question.
void readDefinitionFile(BuilderRun& run, FileHandle definitionFile);

}  // namespace pickmate
