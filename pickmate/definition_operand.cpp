#include "definition_operand.h"

#include <filesystem>

#include "command_messages.h"
#include "menu_system.h"
#include "text.h"
#include "working_folder.h"

namespace pickmate {

namespace fs = std::filesystem;

namespace {

// The letter of a definition's file name (@xMENU.PCL in any case), if it is one.
std::optional<std::string> definitionLetter(const std::string& name) {
  const std::string upper = upperCase(name);
  if (upper.size() != 2 + definitionTail.size() || !isMenuSystemPrefix(upper.substr(0, 2)) ||
      upper.substr(2) != definitionTail) {
    return std::nullopt;
  }
  return name.substr(1, 1);
}

}  // namespace

std::optional<MeantOperands> operandsOfDefinition(const Command& command, const CommandArguments& arguments,
                                                  int& status) {
  MeantOperands meant{arguments.operands, arguments.folderAsGiven};
  if (meant.operands.empty() || isOneLetter(meant.operands[0])) return meant;
  const std::string& word = meant.operands[0];
  const fs::path path(word);
  std::optional<std::string> letter = definitionLetter(path.filename().string());
  if (!letter) {
    status = refuseUsage(command, "'" + shown(word) + "' is no letter A to Z nor a definition (@xMENU.PCL)");
    return std::nullopt;
  }
  // The file as named, in the case named: the one the list will name.
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    status = refuse("no definition " + shown(word) + (error ? ": " + error.message() : ""));
    return std::nullopt;
  }
  std::string failure = enterFolder(meant.folderAsGiven, path.parent_path().string());
  if (!failure.empty()) {
    status = refuse(failure);
    return std::nullopt;
  }
  meant.operands[0] = *letter;
  meant.namedByPath = true;
  return meant;
}

}  // namespace pickmate
