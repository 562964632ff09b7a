// How pickmate runs the builder: placeholders that follow their choices,
// and no screen or questions for a script; and the build that pickmate run
// makes first when the definition changed since the menu program was built.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command.h"

namespace pickmate {

// Hands the job to the builder with these arguments, for the menu system
// the command's operands mean (a letter, else PFIX, else the one definition).
int handToBuilder(const Command& command, const CommandArguments& arguments,
                  const std::vector<std::string>& builderArguments);

// The builder's arguments for pickmate build; batch when asked for or when
// standard output is not a terminal.
std::vector<std::string> buildArguments(bool batch);

// Builds the menu system of the prefix when its definition is newer than its
// menu program (or there is none yet); nothing when no build was needed or it
// counted no error, else the status to end with.
std::optional<int> buildWhenStale(const std::string& prefix);

}  // namespace pickmate
