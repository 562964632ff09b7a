// Writes the manual page pickmate(1): the prose of the template given, with
// its @COMMANDS@ line replaced by each command of the table as its help
// tells it, so the page and "pickmate help" never disagree.
//
//   pickmate_man_page TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "command_line.h"
#include "command_table.h"
#include "help_texts.h"

namespace {

using pickmate::Command;
using pickmate::CommandOption;

// Roff text: a backslash is "\e", a minus "\-" (so it prints and searches
// as a hyphen-minus), and a line that would start with a control character gets "\&".
std::string roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (char byte : text) {
    if (lineStart && (byte == '.' || byte == '\'')) out += "\\&";
    if (byte == '\\') {
      out += "\\e";
    } else if (byte == '-') {
      out += "\\-";
    } else {
      out += byte;
    }
    lineStart = byte == '\n';
  }
  return out;
}

std::string optionEntry(const CommandOption& option) {
  std::string term = option.letter ? std::string("-") + option.letter + ", " : "";
  term += option.name;
  std::string entry = ".TP\n.B " + roff(term);
  if (!option.valueName.empty()) entry += " \" \\fI" + roff(option.valueName) + "\\fR\"";
  return entry + "\n" + roff(option.meaning) + "\n";
}

std::string commandSection(const Command& command) {
  std::string section = ".SS \"" + roff(pickmate::commandSynopsis(command)) + "\"\n" + roff(command.description);
  for (const CommandOption& option : command.options) section += optionEntry(option);
  return section;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: pickmate_man_page TEMPLATE OUTPUT\n", stderr);
    return 2;
  }
  std::ifstream templateFile(argv[1]);
  if (!templateFile) {
    std::perror(argv[1]);
    return 1;
  }
  std::ostringstream page;
  for (std::string line; std::getline(templateFile, line);) {
    if (line == "@COMMANDS@") {
      for (const Command* command : pickmate::pickmateCommands()) page << commandSection(*command);
    } else {
      for (std::size_t at; (at = line.find("@VERSION@")) != std::string::npos;) {
        line.replace(at, 9, pickmate::pickmateVersion());
      }
      page << line << "\n";
    }
  }
  std::ofstream output(argv[2], std::ios::binary);
  output << page.str();
  output.close();
  if (!output) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
