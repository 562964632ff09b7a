// pickmate help [COMMAND]: pickmate's help, or one command's.
#include <cstdio>

#include "command.h"
#include "command_line.h"
#include "command_messages.h"
#include "command_status.h"
#include "command_table.h"
#include "help_texts.h"

namespace pickmate {

namespace {

// Prints either the general help or that of one command, looked up by name in the command table,
// and reports an unknown name as a usage error of help itself.
int performHelp(const CommandArguments& arguments);

}  // namespace

extern const Command helpCommand;
const Command helpCommand{"help",
                          "[COMMAND]",
                          "show the help of COMMAND, or this help",
                          "Shows the help of COMMAND, the same as 'pickmate COMMAND --help'; without\n"
                          "a command, the help of pickmate with the list of its commands.\n",
                          {},
                          1,
                          performHelp,
                          "Exit status: 0, or 2 for a command it does not know or a failure to write\n"
                          "the help.\n"};

namespace {

int performHelp(const CommandArguments& arguments) {
  std::string help;
  if (arguments.operands.empty()) {
    help = pickmateHelp();
  } else if (const Command* command = findCommand(arguments.operands[0])) {
    help = commandHelp(*command);
  } else {
    // The name comes from the command line, so it passes through printable before it goes into the
    // message. Nothing has been written to standard output at this point.
    return refuseUsage(helpCommand,
                       "no command '" + printable(arguments.operands[0]) + "'; 'pickmate help' lists them");
  }
  // The text may still sit in the stdio buffer after fputs. Flushing here lets a write that fails
  // at that moment, e.g. on a full disk, become failureStatus.
  std::fputs(help.c_str(), stdout);
  return std::fflush(stdout) == 0 ? doneStatus : failureStatus;
}

}  // namespace

}  // namespace pickmate
