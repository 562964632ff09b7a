// The builder's main sequence: screen, prefix, definition file, the phases
// of a build in their fixed order, and the completion summary.
#pragma once

#include "builder_run.h"
#include "program_end.h"

namespace pickmate {

// Runs a whole build and ends it; returns the exit status.
int runBuilder(Console& console, FileSystem& files, const Environment& environment);

// The sequence itself; ends early by throwing ProgramEnd or DosFailure. It
// reports the job done to the outcome before the closing pause.
void runBuilderSequence(BuilderRun& run, ProgramOutcome& outcome);

}  // namespace pickmate
