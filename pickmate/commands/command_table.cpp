#include "command_table.h"

namespace pickmate {

// Defined each in the command's own file; a new command is such a file and a line here.
extern const Command newCommand;
extern const Command optionsCommand;
extern const Command buildCommand;
extern const Command checkCommand;
extern const Command runCommand;
extern const Command shotCommand;
extern const Command packCommand;
extern const Command previewCommand;
extern const Command helpCommand;

const std::vector<const Command*>& pickmateCommands() {
  static const std::vector<const Command*> commands = {
      &newCommand,
      &optionsCommand,
      &buildCommand,
      &checkCommand,
      &runCommand,
      &shotCommand,
      &packCommand,
      &previewCommand,
      &helpCommand,
  };
  return commands;
}

const Command* findCommand(std::string_view name) {
  for (const Command* command : pickmateCommands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

}  // namespace pickmate
