// The builder's main sequence: screen, prefix, definition file, the phases
// of a build in their fixed order, and the completion summary.
#pragma once

#include "builder_run.h"

namespace pickmate {

// Runs a whole build and ends it; the exit status is always 0.
int runBuilder(Console& console, FileSystem& files, const Environment& environment);

// The sequence itself; ends early by throwing ProgramEnd or DosFailure.
void runBuilderSequence(BuilderRun& run);

}  // namespace pickmate
