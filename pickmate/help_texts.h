// The help texts of pickmate: the list of its commands, each command's own
// help, its synopsis and usage line.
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

}  // namespace pickmate
