// The options program from start to end: the dialog, then the two batch files.
#pragma once

#include "console.h"
#include "file_system.h"

namespace pickmate {

// Every way the program ends goes through endProgramAfter; the exit status is 0
// once both files are written.
int runOptions(Console& console, FileSystem& files);

}  // namespace pickmate
