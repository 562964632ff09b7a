// How the builder ends after a refusal: the message, the pause prompt, and
// the end of the program. The refusal is listed too, with the file and the
// OS reason when a file is to blame.
#pragma once

#include "build.h"

namespace pickmate {

// The message and a line end, the pause prompt (not without a dialog), then
// ProgramEnd with the status of an end by the program's own message.
[[noreturn]] void endWithMessage(Build& build, const Text& message, ListedProblem listed);

// "»»»═══» Unable to open file: " + name + ", abort!"
Text unableToOpenMessage(const Text& name);

// The end after a guarded open failed: the message naming the file, listed
// with the file system's reason, the pause prompt, ProgramEnd. When a phase
// had begun a status line, a line end closes it first.
[[noreturn]] void endUnableToOpen(Build& build, const Text& name, bool closeStatusLine = true);

}  // namespace pickmate
