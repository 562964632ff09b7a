// How the builder ends after a refusal: the message, the pause prompt, and
// the end of the program.
#pragma once

#include "console.h"

namespace pickmate {

// The message and a line end, the pause prompt, then ProgramEnd with the
// status of an end by the program's own message.
[[noreturn]] void endWithMessage(Console& console, const Text& message);

// "»»»═══» Unable to open file: " + name + ", abort!"
Text unableToOpenMessage(const Text& name);

// The end after a guarded open of the menu program or its template failed:
// a line end, the message naming the file, the pause prompt, ProgramEnd.
[[noreturn]] void endUnableToOpen(Console& console, const Text& name);

}  // namespace pickmate
