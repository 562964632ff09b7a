#include "help_texts.h"

#include "command_table.h"

namespace pickmate {

namespace {

// Where the meanings start in a list of commands or options.
constexpr std::size_t meaningColumn = 19;

// "  TERM       MEANING", a meaning of several lines indented under its first.
std::string listEntry(const std::string& term, std::string_view meaning) {
  std::string entry = "  " + term;
  // A term too long for its column puts its meaning on the next line.
  if (entry.size() + 1 < meaningColumn) {
    entry += std::string(meaningColumn - entry.size(), ' ');
  } else {
    entry += "\n" + std::string(meaningColumn, ' ');
  }
  for (char byte : meaning) {
    entry += byte;
    if (byte == '\n') entry += std::string(meaningColumn, ' ');
  }
  return entry + "\n";
}

std::string optionTerm(const CommandOption& option) {
  std::string term = option.letter ? std::string("-") + option.letter + ", " : "    ";
  term += option.name;
  if (!option.valueName.empty()) term += " " + std::string(option.valueName);
  return term;
}

// Every command takes it, before the command's name or among its options.
const char folderOptionTerm[] = "-C DIR";
const char folderOptionMeaning[] = "work in DIR, as if pickmate were started there";

const char exitStatusText[] =
    "Exit status: that of builder, options or DOSBox when pickmate hands the job\n"
    "to one of them; 0 when pickmate did the job itself, 1 when pickmate says why\n"
    "it cannot go on, 2 for a usage error or a failure.\n";
// A command that hands nothing to another program ends with pickmate's own statuses alone.
const char ownExitStatusText[] =
    "Exit status: 0 when the job is done, 1 when pickmate says why it cannot go\n"
    "on, 2 for a usage error or a failure.\n";

}  // namespace

std::string commandSynopsis(const Command& command) {
  std::string synopsis = "pickmate " + std::string(command.name);
  if (!command.options.empty()) synopsis += " [OPTION]...";
  if (!command.operands.empty()) synopsis += " " + std::string(command.operands);
  return synopsis;
}

std::string usageLine(const Command& command) { return "Usage: " + commandSynopsis(command); }

std::string commandHelp(const Command& command) {
  std::string help = usageLine(command) + "\n" + std::string(command.description) + "\nOptions:\n";
  for (const CommandOption& option : command.options) help += listEntry(optionTerm(option), option.meaning);
  help += listEntry(folderOptionTerm, folderOptionMeaning);
  help += listEntry("-h, --help", "show this help and end");
  help += "\n";
  help += command.exitStatus.empty() ? std::string_view(ownExitStatusText) : command.exitStatus;
  return help;
}

std::string pickmateHelp() {
  std::string help =
      "Usage: pickmate COMMAND [ARGUMENT]\n"
      "Builds menu systems for MS-DOS PCs; every command works in the current\n"
      "directory (or the one -C DIR names), except new.\n"
      "\n"
      "Commands:\n";
  for (const Command* command : pickmateCommands()) {
    std::string term(command->name);
    if (!command->operands.empty()) term += " " + std::string(command->operands);
    help += listEntry(term, command->summary);
  }
  help +=
      "\n"
      "Options:\n" +
      listEntry(folderOptionTerm, folderOptionMeaning) + listEntry("-h, --help", "show this help and end") +
      listEntry("    --version", "show the version and end") +
      "\n"
      "'pickmate help COMMAND' or 'pickmate COMMAND --help' shows the options of a\n"
      "command; 'man pickmate' tells the whole story.\n"
      "\n" +
      exitStatusText;
  return help;
}

}  // namespace pickmate
