// Where a command works: the directory it was given in, or the folders that
// -C names (as in make and git) and a definition's path leads to, entered
// in turn. The folder is kept as the user wrote it, so that the list of
// errors names each file as a path from where the command was given, and an
// editor's jump to the line works from there.
#pragma once

#include <string>

namespace pickmate {

// Enters the folder, relative to the one entered before it, and adds it to
// the path as given ("office/"; an absolute folder starts it afresh). The
// reason, naming the folder, when it cannot be entered; empty when it was.
std::string enterFolder(std::string& asGiven, const std::string& folder);

}  // namespace pickmate
