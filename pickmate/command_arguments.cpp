#include "command_arguments.h"

#include "command_line.h"

namespace pickmate {

bool CommandArguments::given(std::string_view option) const {
  for (const auto& [name, value] : options) {
    if (name == option) return true;
  }
  return false;
}

// The last one wins: "--out=A --out=B" gives "B". An option without a value gives "", so nothing
// means it was not given.
std::optional<std::string> CommandArguments::value(std::string_view option) const {
  std::optional<std::string> last;
  for (const auto& [name, value] : options) {
    if (name == option) last = value;
  }
  return last;
}

namespace {

const CommandOption* optionNamed(const Command& command, std::string_view word) {
  for (const CommandOption& option : command.options) {
    // A short form must be the whole word: with letters 'a' and 'b', "-ab" matches neither. Letter
    // 0 is ruled out first, as it stands for no short form.
    if (word == option.name || (option.letter != 0 && word.size() == 2 && word[1] == option.letter)) return &option;
  }
  return nullptr;
}

std::string quoted(std::string_view word) { return "'" + printable(word) + "'"; }

}  // namespace

CommandLine parseCommandLine(const Command& command, const std::vector<std::string>& words) {
  CommandLine line;
  bool optionsEnded = false;
  // Every word is looked at, so "--help --bogus" is refused rather than answered.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || word == "-" || !word.starts_with("-")) {
      line.arguments.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Only long options are split, at the first "=": "--out=a=b" has the value "a=b". Without a
    // split, npos makes written the whole word, so "-o=x" is looked up as it stands and refused as
    // unknown.
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
    const std::string written = word.substr(0, equals);
    if (word == folderOption) {
      // The next word is taken whatever it looks like, so "-C -h" names a folder "-h" and asks for
      // no help.
      if (i + 1 < words.size()) line.arguments.folders.push_back(words[++i]);
      else if (line.refusal.empty()) line.refusal = "option '-C' needs a value (DIR)";
      continue;
    }
    if (written == "-h" || written == "--help") {
      if (equals != std::string::npos && line.refusal.empty()) line.refusal = "option '--help' takes no value";
      line.helpAsked = true;
      continue;
    }
    const CommandOption* option = optionNamed(command, written);
    if (!option) {
      if (line.refusal.empty()) line.refusal = "unknown option " + quoted(written);
      continue;
    }
    std::string value;
    if (option->valueName.empty()) {
      if (equals != std::string::npos && line.refusal.empty()) {
        line.refusal = "option " + quoted(option->name) + " takes no value";
      }
    } else if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < words.size()) {
      value = words[++i];
    } else if (line.refusal.empty()) {
      line.refusal = "option " + quoted(option->name) + " needs a value (" + std::string(option->valueName) + ")";
    }
    line.arguments.options.emplace_back(std::string(option->name), value);
  }
  // Checked last, so an earlier refusal stands. Index mostOperands is the first operand too many:
  // with a limit of 1, "C D" is refused for 'D'.
  if (line.refusal.empty() && line.arguments.operands.size() > command.mostOperands) {
    line.refusal = "unexpected argument " + quoted(line.arguments.operands[command.mostOperands]);
  }
  return line;
}

}  // namespace pickmate
