// pickmate build and pickmate check: the builder run with placeholders that
// follow their choices, without a screen when there is no terminal to show
// it, or only to check; and the build that pickmate run makes first when
// the definition changed since the menu program was built.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pickmate {

// The arguments after "build": [--batch] [LETTER].
int commandBuild(std::vector<std::string> rest);

// The arguments after "check": [--werror] [LETTER].
int commandCheck(std::vector<std::string> rest);

// Builds the menu system of the prefix when its definition is newer than its
// menu program (or there is none); nothing when no build was needed or it
// counted no error, else the status to end with.
std::optional<int> buildWhenStale(const std::string& prefix);

}  // namespace pickmate
