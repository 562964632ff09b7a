// What pickmate's commands share: how they refuse, hand over to a program
// of the system, find the installation and settle the menu system meant.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "install_layout.h"
#include "program_launch.h"

namespace pickmate {

// The statuses every command of pickmate ends with (README, "Exit status").
namespace commandStatus {
constexpr int done = 0;
constexpr int refused = 1;  // also: done with errors counted
constexpr int failed = 2;   // a usage error or an unexpected failure
}  // namespace commandStatus

const CommandDescription& pickmateCommandDescription();

// pickmate's own refusals: a line on standard error, status 1.
int refuse(const std::string& message);

// Runs the program in place of pickmate; returns only when it cannot start.
int handOver(const Launch& launch);

std::optional<InstallLayout> layoutOrComplain();

bool isLetterArgument(const std::string& argument);

// The prefix meant: "@" and the letter given, else PFIX as it is, else the
// one definition in the directory. Empty, with the message given and status
// set, when none is.
std::string chosenPrefix(const std::vector<std::string>& rest, const char* verb, int& status);

// The options (arguments starting with "--") taken out of the arguments;
// nothing when one of them is not among the allowed ones (refused, status 2).
std::optional<std::vector<std::string>> takeOptions(std::vector<std::string>& arguments,
                                                    const std::vector<std::string>& allowed, int& status);

// Standard output is a terminal, so a build may show its screen and ask.
bool outputIsTerminal();

}  // namespace pickmate
