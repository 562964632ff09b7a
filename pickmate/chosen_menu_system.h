// The menu system a command means: the letter given, else PFIX, else the
// one definition in the directory; and whether its menu program is built.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command.h"

namespace pickmate {

// The prefix meant by a command's operands: "@" and the letter given, else
// PFIX as it is, else the one definition in the directory. Nothing, with the
// message given and the status set, when none is. The commands a message
// suggests work from where the user typed (folderAsGiven, as -C named it).
std::optional<std::string> chosenPrefix(const std::vector<std::string>& operands, const char* verb,
                                        const std::string& folderAsGiven, int& status);

// The prefix of the menu system a command works on, as chosenPrefix finds it,
// once the LETTER operand is a letter and the prefix names a menu system.
// Nothing, with the refusal given and the status set, when not.
std::optional<std::string> chosenMenuSystem(const Command& command, const std::vector<std::string>& operands,
                                            const std::string& folderAsGiven, int& status);

// Refuses, and gives the status, when the directory holds no definition of
// the system, naming the systems it has: "there is no @XMENU.PCL here;
// menu systems here: C, L".
std::optional<int> refuseUndefined(const std::string& prefix);

// Refuses, and gives the status, when the system's menu program is not
// built yet (and, without its definition, as refuseUndefined does).
std::optional<int> refuseUnbuilt(const std::string& prefix, const std::string& folderAsGiven);

}  // namespace pickmate
