#include "command_support.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "menu_directory.h"

namespace pickmate {

namespace {

std::string listed(const std::string& letters) {
  std::string list;
  for (char letter : letters) list += (list.empty() ? "" : ", ") + std::string(1, letter);
  return list;
}

}  // namespace

int refuse(const std::string& message) {
  std::fprintf(stderr, "pickmate: %s\n", message.c_str());
  return commandStatus::refused;
}

int handOver(const Launch& launch) {
  std::string reason = replaceProcess(launch);
  std::fprintf(stderr, "pickmate: cannot start %s: %s\n", launch.program.c_str(), reason.c_str());
  return commandStatus::failed;
}

std::optional<InstallLayout> layoutOrComplain() {
  auto layout = findInstallLayout(ownExecutable());
  if (!layout) {
    std::fprintf(stderr, "pickmate: its programs and files are missing beside %s (is the installation complete?)\n",
                 ownExecutable().c_str());
  }
  return layout;
}

bool isLetterArgument(const std::string& argument) {
  return argument.size() == 1 &&
         ((argument[0] >= 'A' && argument[0] <= 'Z') || (argument[0] >= 'a' && argument[0] <= 'z'));
}

std::string chosenPrefix(const std::vector<std::string>& rest, const char* verb, int& status) {
  if (!rest.empty()) return "@" + rest[0];
  const char* exported = std::getenv("PFIX");
  if (exported && *exported) return exported;
  std::string letters = definitionLettersIn(".");
  if (letters.size() == 1) return "@" + letters;
  if (letters.empty()) {
    status = refuse("no definition (@xMENU.PCL) in this directory; start one with 'pickmate new DIR'");
  } else {
    status = refuse("menu systems " + listed(letters) + " are here: say which one, e.g. 'pickmate " + verb + " " +
                    letters.substr(0, 1) + "'");
  }
  return "";
}

std::optional<std::vector<std::string>> takeOptions(std::vector<std::string>& arguments,
                                                    const std::vector<std::string>& allowed, int& status) {
  std::vector<std::string> options, rest;
  for (const std::string& argument : arguments) {
    if (argument.rfind("--", 0) != 0) {
      rest.push_back(argument);
      continue;
    }
    bool known = false;
    for (const std::string& option : allowed) known = known || option == argument;
    if (!known) {
      status = refuseArgument(argument, pickmateCommandDescription());
      return std::nullopt;
    }
    options.push_back(argument);
  }
  arguments = rest;
  return options;
}

bool outputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace pickmate
