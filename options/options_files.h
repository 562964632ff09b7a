// The second half of the options program: "#OPT.BAT", which sets PFIX and
// EDTR under DOS and goes back to the menu, and the cancel batch file of the
// chosen menu system.
#pragma once

#include "console.h"
#include "file_system.h"

namespace pickmate {

// Replaces both files in full; prints nothing when both are written. When a
// file cannot be created it says which one and ends the program (ProgramEnd).
void writeOptionsFiles(Console& console, FileSystem& files, const Text& editorName, const Text& prefixLetter);

// The command processor reads at most this many characters of a batch line
// and drops the rest.
inline constexpr std::size_t longestBatchLine = 127;

// The length of the longest "#OPT.BAT" line with this editor name, whatever the letter.
std::size_t longestOptionsLine(const Text& editorName);

}  // namespace pickmate
