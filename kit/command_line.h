// The arguments of a Linux command: --help and -h print the usage on
// standard output, --version the program and its version; both end the
// program with status 0. Any other argument is refused on standard error
// with status 2. Each answer comes before the program touches a file or the
// terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pickmate {

struct CommandDescription {
  std::string name;   // as the user types it, e.g. "builder"
  std::string usage;  // the whole --help text, ending in a newline
};

// The text as typed, with each control byte (0-31, 127) shown as '?', so
// that it cannot drive the terminal it is written to.
std::string printable(std::string_view text);

// The version of every program of the system.
const std::string& pickmateVersion();

// The exit status when the arguments answer themselves; nothing when there
// are none and the program should run.
std::optional<int> answerCommandLine(int argc, const char* const* argv, const CommandDescription& command);

// The pieces of those answers, for a command with arguments of its own.
bool isHelpOrVersion(std::string_view argument);
int answerHelpOrVersion(std::string_view argument, const CommandDescription& command);
// "name: unknown argument 'x'; see 'name --help'" on standard error; returns 2.
int refuseArgument(std::string_view argument, const CommandDescription& command);

}  // namespace pickmate
