// Tells a command's options from its operands, as Linux commands do: "--"
// ends the options, "-" alone is an operand, "-h" and "--help" ask for the
// command's help anywhere before "--", "-C DIR" names a folder to work in
// (every command takes it, as make does), a value follows its option as
// "--out=FILE", "--out FILE" or "-o FILE". Any other word that starts with
// "-" must be one of the command's options.
#pragma once

#include <string>
#include <vector>

#include "command.h"

namespace pickmate {

struct CommandLine {
  CommandArguments arguments;
  bool helpAsked = false;
  std::string refusal;  // why the words are refused, e.g. "unknown option '-x'"; empty when they are not
};

CommandLine parseCommandLine(const Command& command, const std::vector<std::string>& words);

// The option of every command that names the folder to work in.
inline constexpr std::string_view folderOption = "-C";

}  // namespace pickmate
