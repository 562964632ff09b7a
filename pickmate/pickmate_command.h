// The pickmate command: one command for the whole job of a menu directory,
// which hands each step to the program that does it (builder, options,
// DOSBox) in place of itself, so the terminal and the exit status are that
// program's own. The commands are those of the command table; each
// command line is checked whole before its command runs.
#pragma once

#include <string>
#include <vector>

namespace pickmate {

// The arguments after "pickmate"; the exit status when no program took over.
int pickmateMain(const std::vector<std::string>& arguments);

}  // namespace pickmate
