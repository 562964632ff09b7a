/*
 * Takes a command line apart in stages and stops at the first one that fails. Leading folder
 * options are collected first, then help and version are answered, then the command is looked up
 * and its own arguments parsed. Only after that does it change directory and perform the command,
 * so a mistyped line leaves the working directory as it was.
 */
#include "pickmate_command.h"

#include <cstdio>

#include "command_arguments.h"
#include "command_line.h"
#include "command_messages.h"
#include "command_status.h"
#include "command_table.h"
#include "help_texts.h"
#include "working_folder.h"

namespace pickmate {

namespace {

int refuseTopLevel(const std::string& problem) {
  std::fprintf(stderr, "pickmate: %s\nUsage: pickmate COMMAND [ARGUMENT]\nSee 'pickmate --help'.\n", problem.c_str());
  return usageErrorStatus;
}

int show(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  // Output to a pipe or file is buffered, so a failed write may show only at the flush; its result
  // decides the exit status.
  return std::fflush(stdout) == 0 ? doneStatus : failureStatus;
}

}  // namespace

int pickmateMain(const std::vector<std::string>& givenArguments) {
  // "-C DIR" before the command, as git takes it; the command's own come after.
  std::vector<std::string> folders;
  std::size_t start = 0;
  // Needs a value after the option: "-C office run C" ends with start at 2, while a lone "-C"
  // leaves it at 0 and is refused below.
  while (start + 1 < givenArguments.size() && givenArguments[start] == folderOption) {
    folders.push_back(givenArguments[start + 1]);
    start += 2;
  }
  if (start < givenArguments.size() && givenArguments[start] == folderOption) {
    return refuseTopLevel("option '-C' needs a value (DIR)");
  }
  const std::vector<std::string> arguments(givenArguments.begin() + static_cast<long>(start), givenArguments.end());
  if (arguments.empty()) {
    std::fputs(pickmateHelp().c_str(), stderr);
    return usageErrorStatus;
  }
  const std::string& first = arguments[0];
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (first == "--help" || first == "-h" || first == "--version") {
    if (!rest.empty()) return refuseTopLevel("unexpected argument '" + printable(rest[0]) + "' after " + first);
    if (first == "--version") return show("pickmate (Pickmate) " + pickmateVersion() + "\n");
    return show(pickmateHelp());
  }
  if (first.starts_with("-")) return refuseTopLevel("unknown option '" + printable(first) + "'");
  const Command* command = findCommand(first);
  if (!command) return refuseTopLevel("unknown command '" + printable(first) + "'");
  // The whole command line is checked before the command touches anything.
  CommandLine line = parseCommandLine(*command, rest);
  if (!line.refusal.empty()) return refuseUsage(*command, line.refusal);
  if (line.helpAsked) return show(commandHelp(*command));
  // Folders given before the command are entered first, then the command's own; a relative one
  // starts from the folder before it, so the order matters.
  folders.insert(folders.end(), line.arguments.folders.begin(), line.arguments.folders.end());
  for (const std::string& folder : folders) {
    std::string failure = enterFolder(line.arguments.folderAsGiven, folder);
    if (!failure.empty()) return refuse(failure);
  }
  return command->perform(line.arguments);
}

}  // namespace pickmate
