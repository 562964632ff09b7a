// Writes the manual page pickmate(1): the prose of the template given, with
// its @COMMANDS@ line replaced by each command of the table as its help
// tells it, so the page and "pickmate help" never disagree, and its
// @EXIT_STATUS@ line by the README's "Exit status" section, so the page and
// the README tell the statuses from one table.
//
//   pickmate_man_page TEMPLATE README OUTPUT
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_table.h"
#include "help_texts.h"

namespace {

using pickmate::Command;
using pickmate::CommandOption;

// Roff text: a backslash is "\e", a minus "\-" (so it prints and searches
// as a hyphen-minus), and a line that would start with a control character gets "\&".
std::string roff(std::string_view text, bool lineStart = true) {
  std::string out;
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

// Markdown's inline code as bold, the rest as roff text.
std::string roffFromMarkdown(std::string_view text) {
  std::string out;
  bool code = false;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t tick = std::min(text.find('`', at), text.size());
    const std::string piece = roff(text.substr(at, tick - at), at == 0);
    out += code ? "\\fB" + piece + "\\fR" : piece;
    code = !code;
    at = tick + 1;
  }
  return out;
}

// The cells of a Markdown table row, "| a | b |", without their blanks.
std::vector<std::string> tableCells(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t at = 1;
  for (std::size_t bar; (bar = row.find(" |", at)) != std::string::npos; at = bar + 2) {
    const std::string cell = row.substr(at, bar - at);
    const std::size_t text = cell.find_first_not_of(' ');
    cells.push_back(text == std::string::npos ? "" : cell.substr(text));
  }
  return cells;
}

// The README's "## Exit status" section as roff: its paragraphs as they are,
// each table's rows as a list of terms, its header row and rule left out.
// Empty when the README has no such section.
std::string exitStatusSection(std::istream& readme) {
  std::string section, paragraph;
  bool inside = false;
  auto endParagraph = [&] {
    if (!paragraph.empty()) section += (section.empty() ? "" : ".PP\n") + paragraph;
    paragraph.clear();
  };
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("## ")) {
      if (inside) break;
      inside = line == "## Exit status";
      continue;
    }
    if (!inside) continue;
    if (!line.starts_with("|")) {
      if (line.empty()) {
        endParagraph();
      } else {
        paragraph += roffFromMarkdown(line) + "\n";
      }
      continue;
    }
    endParagraph();
    const std::vector<std::string> cells = tableCells(line);
    if (cells.size() != 2 || cells[0] == "status" || cells[0].starts_with("---")) continue;
    section += ".TP\n.B " + roffFromMarkdown(cells[0]) + "\n" + roffFromMarkdown(cells[1]) + "\n";
  }
  endParagraph();
  return section;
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
  if (argc != 4) {
    std::fputs("usage: pickmate_man_page TEMPLATE README OUTPUT\n", stderr);
    return 2;
  }
  std::ifstream templateFile(argv[1]);
  if (!templateFile) {
    std::perror(argv[1]);
    return 1;
  }
  std::ifstream readme(argv[2]);
  if (!readme) {
    std::perror(argv[2]);
    return 1;
  }
  const std::string exitStatuses = exitStatusSection(readme);
  if (exitStatuses.empty()) {
    std::fprintf(stderr, "%s: no \"## Exit status\" section with a table\n", argv[2]);
    return 1;
  }
  std::ostringstream page;
  for (std::string line; std::getline(templateFile, line);) {
    if (line == "@COMMANDS@") {
      for (const Command* command : pickmate::pickmateCommands()) page << commandSection(*command);
    } else if (line == "@EXIT_STATUS@") {
      page << exitStatuses;
    } else {
      for (std::size_t at; (at = line.find("@VERSION@")) != std::string::npos;) {
        line.replace(at, 9, pickmate::pickmateVersion());
      }
      page << line << "\n";
    }
  }
  std::ofstream output(argv[3], std::ios::binary);
  output << page.str();
  output.close();
  if (!output) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
