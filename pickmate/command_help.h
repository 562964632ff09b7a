// What pickmate says about its commands: the list of them, each command's
// own help, and the usage that comes with a refused command line.
#pragma once

#include <string>

#include "command.h"

namespace pickmate {

// "pickmate build [OPTION]... [LETTER]"
std::string commandSynopsis(const Command& command);

// "Usage: " and the synopsis.
std::string usageLine(const Command& command);

// The whole "pickmate COMMAND --help" text.
std::string commandHelp(const Command& command);

// The whole "pickmate --help" text: every command of the table.
std::string pickmateHelp();

// "pickmate build: PROBLEM", the usage line and where the help is, on
// standard error; returns the status of a usage error.
int refuseUsage(const Command& command, const std::string& problem);

}  // namespace pickmate
