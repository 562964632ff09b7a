// One batch file as the command processor runs it: its bytes, where the
// next line starts, and its arguments %0 to %9 (and beyond, for Shift).
// The lines are read one at a time from the bytes, as DOS reads them from
// the file, so that a Goto is a rewind and a scan for the label.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dos_environment.h"

namespace pickmate::pc {

struct BatchContext {
  std::string bytes;
  std::vector<std::string> arguments;  // %0 (its name as it was typed), %1 ...
  std::size_t position = 0;            // of the next line
  std::size_t lineNumber = 0;          // of the line read last, from 1
  bool echoBefore = true;              // Echo as it was before the file started, again once it ends
};

// The next line without its CR LF; none at the end of the bytes or at a Ctrl-Z.
std::optional<std::string> nextLine(BatchContext& batch);

// The line with %0..%9 as the arguments, %NAME% as the variable's value
// (nothing when it is not set) and %% as %; a lone % is dropped, as DOS does.
std::string expandVariables(const std::string& line, const BatchContext& batch, const DosEnvironment& environment);

// Goes to the line after the first label that matches, as DOS matches one:
// its first word, at most 8 characters, in any case. False when none does.
bool goToLabel(BatchContext& batch, const std::string& label);

// The arguments of a command line as DOS splits them for %1 ... : words
// between blanks, commas, semicolons and equals signs.
std::vector<std::string> argumentWords(const std::string& text);

}  // namespace pickmate::pc
