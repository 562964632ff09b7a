/*
 * Splits command lines into pieces by scanning characters, without looking at files or running
 * anything. takeRedirection comes first and leaves a line free of output redirections, from which
 * commandWord then cuts the name. The word helpers serve the commands' own operands.
 */
#include "command_words.h"

#include <tuple>

#include "text.h"

namespace pickmate::pc {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool endsName(char c) { return isBlank(c) || c == '/' || c == ',' || c == ';' || c == '=' || c == '+'; }

// The internal commands whose name a "." or ":" may end, as in "Echo.".
bool takesDotAfterName(const std::string& name) {
  const std::string upper = upperCase(name);
  return upper == "ECHO" || upper == "REM" || upper == "CLS" || upper == "PAUSE";
}

}  // namespace

std::string withoutLeadingBlanks(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  return text.substr(start);
}

std::pair<std::string, std::string> firstWord(const std::string& text) {
  const std::string trimmed = withoutLeadingBlanks(text);
  std::size_t end = 0;
  while (end < trimmed.size() && !isBlank(trimmed[end])) ++end;
  return {trimmed.substr(0, end), trimmed.substr(end)};
}

// firstWord returns new strings, so assigning its result over the rest it was given is sound.
std::vector<std::string> blankSeparatedWords(const std::string& text) {
  std::vector<std::string> words;
  for (auto [word, rest] = firstWord(text); !word.empty(); std::tie(word, rest) = firstWord(rest)) {
    words.push_back(word);
  }
  return words;
}

// A redirection may stand anywhere: "TYPE A>>B C" gives the command "TYPE A C", output "B" and
// append. Of several, the last wins; a ">" with no name after it leaves output empty, which means
// the screen.
Redirection takeRedirection(const std::string& line) {
  Redirection redirection;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '<' || c == '|') {
      redirection.other = true;
      redirection.command += c;
      continue;
    }
    if (c != '>') {
      redirection.command += c;
      continue;
    }
    redirection.append = at + 1 < line.size() && line[at + 1] == '>';
    at += redirection.append ? 2 : 1;
    while (at < line.size() && isBlank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at]) && line[at] != '>' && line[at] != '<' && line[at] != '|') ++at;
    redirection.output = line.substr(start, at - start);
    // Steps back one so that the loop's ++at lands on the character that ended the file name,
    // which may be another ">" or a "|".
    --at;
  }
  return redirection;
}

CommandWord commandWord(const std::string& line) {
  std::size_t end = 0;
  while (end < line.size() && !endsName(line[end])) {
    // "Echo.Hi" splits into "Echo" and ".Hi", while "TASK.COM" and "C:" stay whole because "TASK"
    // and "C" are not in the list.
    if ((line[end] == '.' || line[end] == ':') && takesDotAfterName(line.substr(0, end))) break;
    ++end;
  }
  return {line.substr(0, end), line.substr(end)};
}

}  // namespace pickmate::pc
