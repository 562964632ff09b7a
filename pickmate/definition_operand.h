// A command that takes a menu system's LETTER takes a definition's path in
// its place (~/dos/office/@CMENU.PCL, or @cmenu.pcl here): the letter is then
// the name's, and the command works in the definition's folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command.h"

namespace pickmate {

struct MeantOperands {
  std::vector<std::string> operands;  // a letter in a path's place
  std::string folderAsGiven;          // where the command works now, as the user wrote it ("office/")
  // The definition was named by its path: the user's choice, read as named
  // even where the name is a link that leads out of its folder.
  bool namedByPath = false;
};

// The operands with a definition's path taken apart, its folder entered.
// Nothing, with the refusal given and the status set, when the operand is
// neither a letter nor a definition there is, or its folder cannot be entered.
std::optional<MeantOperands> operandsOfDefinition(const Command& command, const CommandArguments& arguments,
                                                  int& status);

}  // namespace pickmate
