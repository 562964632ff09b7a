// How pickmate tells what stopped a command: its refusals, its failures and
// the usage that comes with a command line it does not take, each on
// standard error with the status to end with; and names shown safely in them.
#pragma once

#include <string>

#include "command.h"

namespace pickmate {

// A file or folder name as pickmate writes it in a message: a control byte
// in it is shown as '?', so a name cannot drive the terminal.
std::string shown(const std::string& name);

// A name as one shell word, so that a command shown in a message can be
// pasted as it stands: quoted when it holds anything a shell would act on,
// and not taken for an option.
std::string shellWord(const std::string& shownName);

// A pickmate command line suggested to the user, quoted for the message:
// "'pickmate build C'", or "'pickmate -C office/ build C'" when the command
// was told to work in a folder, so that the suggestion works from where it was typed.
std::string suggested(const std::string& folderAsGiven, const std::string& words);

// pickmate's own refusal: "pickmate: MESSAGE" on standard error; returns its status.
int refuse(const std::string& message);
// A failure with its reason, e.g. "cannot lay out office: Permission denied"; returns its status.
int fail(const std::string& message);

// "pickmate build: PROBLEM", the usage line and where the help is, on
// standard error; returns the status of a usage error.
int refuseUsage(const Command& command, const std::string& problem);

}  // namespace pickmate
