// A choice's placeholder batch file as a build writes it: the choice in a
// box, the notice that it is not implemented yet, and the call that starts
// the menu program again; whether a file of the folder is still exactly
// that; and the error that failing to write one counts.
#pragma once

#include <optional>

#include "build.h"
#include "file_text.h"

namespace pickmate {

// The placeholder of the choice, written for this text of it.
FileText placeholderText(const Build& build, int menu, int choice, const Text& choiceText);

// Whether the bytes are a placeholder exactly as a build writes it for this
// slot, whatever text of the choice it was written for.
bool isPlaceholder(const Build& build, int menu, int choice, const Text& bytes);

// The whole file when it could be a placeholder, else an empty text, which
// no placeholder is; nothing when it cannot be opened.
std::optional<Text> placeholderCandidate(Build& build, const Text& name);

// A batch file that could not be written: the builder's message on the
// screen, and the error in the list ("cannot create: No space left on device").
void reportUnwritten(Build& build, const Text& name, const Text& what);

}  // namespace pickmate
