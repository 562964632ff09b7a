/*
 * Gives commands their shared steps: messages paired with a status, the launch of another program,
 * the install layout and the choice of a menu system. layoutOrComplain and chosenPrefix print
 * their own message when they return nothing, so the caller only has to end with a status.
 */
#include "command_support.h"

#include <cstdio>
#include <cstdlib>

#include "command_line.h"
#include "command_status.h"
#include "menu_directory.h"

namespace pickmate {

std::string shown(const std::string& name) { return printable(name); }

int refuse(const std::string& message) {
  std::fprintf(stderr, "pickmate: %s\n", message.c_str());
  return refusedStatus;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "pickmate: %s\n", message.c_str());
  return failureStatus;
}

int handOver(const Launch& launch) {
  // replaceProcess comes back only when the program could not be started, so any return is
  // reported as a failure.
  std::string reason = replaceProcess(launch);
  return fail("cannot start " + shown(launch.program.string()) + ": " + reason);
}

std::optional<InstallLayout> layoutOrComplain() {
  auto layout = findInstallLayout(ownExecutable());
  if (!layout) {
    // The status from fail is dropped here; the caller returns failureStatus itself, as runBuild
    // does.
    fail("its programs and files are missing beside " + shown(ownExecutable().string()) +
         " (is the installation complete?)");
  }
  return layout;
}

// Takes exactly one ASCII letter of either case, whatever the locale; "" and "CD" are refused.
bool isLetterArgument(const std::string& argument) {
  return argument.size() == 1 &&
         ((argument[0] >= 'A' && argument[0] <= 'Z') || (argument[0] >= 'a' && argument[0] <= 'z'));
}

namespace {

std::string listed(const std::string& letters) {
  std::string list;
  for (char letter : letters) list += (list.empty() ? "" : ", ") + std::string(1, letter);
  return list;
}

}  // namespace

std::optional<std::string> chosenPrefix(const std::vector<std::string>& operands, const char* verb, int& status) {
  // Joined unchecked and in the case typed ("c" gives "@c"), so callers test the operand with
  // isLetterArgument first.
  if (!operands.empty()) return "@" + operands[0];
  const char* exported = std::getenv("PFIX");
  // PFIX outranks the definitions in the directory and is returned as it stands; an empty one is
  // passed over.
  if (exported && *exported) return exported;
  std::string letters = definitionLettersIn(".");
  // Only a single definition settles the choice; with none or several, status is set and nothing
  // is returned.
  if (letters.size() == 1) return "@" + letters;
  if (letters.empty()) {
    status = refuse("no definition (@xMENU.PCL) in this directory; start one with 'pickmate new DIR'");
  } else {
    status = refuse("menu systems " + listed(letters) + " are here: say which one, e.g. 'pickmate " + verb + " " +
                    letters.substr(0, 1) + "'");
  }
  return std::nullopt;
}

}  // namespace pickmate
