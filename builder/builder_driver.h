// The builder's main sequence: screen, prefix, definition file, the phases
// of a build in their fixed order, and the completion summary.
#pragma once

#include <functional>

#include "build.h"
#include "program_end.h"

namespace pickmate {

// Runs a whole build (or check) and ends it; returns the exit status. What
// it found goes into the report as it is found (streamed, or kept for the
// list printed once the terminal is restored), the count of each kind cut
// short at the end. whenFilesWritten runs once the build's files are
// written and closed, before the closing pause (see endProgramAfter).
int builderMain(Console& console, FileSystem& files, const Environment& environment, const BuildSettings& settings,
               BuildReport& report, const std::function<void()>& whenFilesWritten = {});

// The sequence itself; ends early by throwing ProgramEnd or DosFailure. It
// reports the job done to the outcome before the closing pause.
void builderSequence(Build& build, ProgramOutcome& outcome);

}  // namespace pickmate
