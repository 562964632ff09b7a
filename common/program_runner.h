// The one place where a program of the system ends, whichever way it ends.
#pragma once

#include <functional>

#include "console.h"
#include "file_system.h"

namespace pickmate {

// Runs the program's main sequence and ends it: a planned end (ProgramEnd)
// quietly, an unexpected failure with "Error n  at pgm-ctr: l " in colour 7
// on 0. Then closes every file and restores the console. Always returns the
// exit status 0.
int runProgram(Console& console, FileSystem& files, const std::function<void()>& mainSequence);

// The failure number an unexpected C++ failure is reported with.
int failureNumberOf(const std::exception& failure);

}  // namespace pickmate
