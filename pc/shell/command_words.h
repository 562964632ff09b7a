// A command line taken apart as DOS's command processor takes it: the
// redirection of its output (">FILE", ">>FILE"), then the command's name
// and what follows it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pickmate::pc {

struct Redirection {
  std::string command;  // the line without the redirection
  std::string output;   // the file the output goes to, or empty for the screen
  bool append = false;  // ">>": after what the file holds
  bool other = false;   // an input redirection or a pipe, which the preview does not run
};

Redirection takeRedirection(const std::string& line);

struct CommandWord {
  std::string name;  // as written
  std::string rest;  // from the separator on: " Off", ".", "/z", "" ...
};

// The name ends at a blank or one of the signs that end a command's name
// in DOS, and "Echo." is Echo followed by ".".
CommandWord commandWord(const std::string& line);

// The text without its leading blanks (and tabs).
std::string withoutLeadingBlanks(const std::string& text);
// The first blank-separated word of the text and what follows it.
std::pair<std::string, std::string> firstWord(const std::string& text);
// The blank-separated words of the text.
std::vector<std::string> blankSeparatedWords(const std::string& text);

}  // namespace pickmate::pc
