// One command of pickmate ("pickmate build C"): its name, what its help
// says, the options it takes and the code that does it. Each command lives
// in a file of its own; command_table.cpp lists them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pickmate {

struct CommandOption {
  std::string_view name;       // "--batch"
  char letter = 0;             // 'b' for "-b"; 0 when there is no short form
  std::string_view valueName;  // "FILE" when the option takes a value, else empty
  std::string_view meaning;    // one line of the command's help
};

// The arguments of one command once its options are told from its operands.
struct CommandArguments {
  std::vector<std::string> operands;
  // Each option given, under its long name, with its value ("" when it takes none), in order.
  std::vector<std::pair<std::string, std::string>> options;
  // Each folder -C names, in order; the command works in the last one entered.
  std::vector<std::string> folders;
  // That folder as the user wrote it ("office/"); empty for the directory the command was given in.
  std::string folderAsGiven;

  bool given(std::string_view option) const;
  // The last value given for the option.
  std::optional<std::string> value(std::string_view option) const;
};

struct Command {
  std::string_view name;         // as typed after "pickmate"
  std::string_view operands;     // as the usage line shows them: "[LETTER]", "DIR"
  std::string_view summary;      // its line in pickmate's list of commands
  std::string_view description;  // the help's text below the usage line; ends in a newline
  std::vector<CommandOption> options;
  std::size_t mostOperands = 0;
  // Does the command, with options and operand count already checked; returns the exit status.
  int (*perform)(const CommandArguments&) = nullptr;
  // The help's last paragraph: the statuses the command can end with, ending
  // in a newline; empty for a command that does its job itself (0, 1 or 2).
  std::string_view exitStatus = {};
};

}  // namespace pickmate
