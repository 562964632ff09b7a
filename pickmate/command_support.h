// What the commands share: their messages, handing the job to another
// program, finding the installed programs, and the menu system meant.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "install_layout.h"
#include "program_launch.h"

namespace pickmate {

// A file or folder name as pickmate writes it in a message: a control byte
// in it is shown as '?', so a name cannot drive the terminal.
std::string shown(const std::string& name);

// pickmate's own refusal: "pickmate: MESSAGE" on standard error; returns its status.
int refuse(const std::string& message);
// A failure with its reason, e.g. "cannot lay out office: Permission denied"; returns its status.
int fail(const std::string& message);

// Replaces pickmate with the program; returns only when that cannot be done.
int handOver(const Launch& launch);

// The programs and files beside pickmate; nothing, with the message given, when they are missing.
std::optional<InstallLayout> layoutOrComplain();

// The prefix meant by a command's operands: "@" and the letter given, else
// PFIX as it is, else the one definition in the directory. Nothing, with the
// message given and the status set, when none is.
std::optional<std::string> chosenPrefix(const std::vector<std::string>& operands, const char* verb, int& status);

// The prefix of the menu system a command works on, as chosenPrefix finds it,
// once the LETTER operand is a letter and the prefix names a menu system.
// Nothing, with the refusal given and the status set, when not.
std::optional<std::string> chosenMenuSystem(const Command& command, const std::vector<std::string>& operands,
                                            int& status);

// Refuses, and gives the status, when the system's menu program is not built yet.
std::optional<int> refuseUnbuilt(const std::string& prefix);

}  // namespace pickmate
