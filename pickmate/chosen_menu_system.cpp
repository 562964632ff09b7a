/*
 * Settles which menu system a command means and refuses, with a message, when it cannot go on.
 * chosenMenuSystem puts checks around chosenPrefix: the operand before, the resulting prefix
 * after. Mind the two senses of an empty result: from the choosing functions it means stop with
 * status, from refuseUndefined and refuseUnbuilt it means go on. Files are looked up in ".", so
 * the folder to work in must be entered first.
 */
#include "chosen_menu_system.h"

#include <cstdlib>
#include <filesystem>

#include "command_messages.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "text.h"

namespace pickmate {

namespace {

// Turns "CL" into "C, L".
std::string listed(const std::string& letters) {
  std::string list;
  for (char letter : letters) list += (list.empty() ? "" : ", ") + std::string(1, letter);
  return list;
}

const std::string startOneText = "; start one with 'pickmate new DIR'";
const std::string noDefinitionsText = "no definition (@xMENU.PCL) in this directory" + startOneText;

}  // namespace

std::optional<std::string> chosenPrefix(const std::vector<std::string>& operands, const char* verb,
                                        const std::string& folderAsGiven, int& status) {
  // The operand is not checked here; chosenMenuSystem does that before it calls.
  if (!operands.empty()) return prefixOfLetter(operands[0]);
  const char* exported = std::getenv("PFIX");
  // A PFIX that is set but empty counts as not set. Any other value is returned as it stands, even
  // one that names no menu system.
  if (exported && *exported) return exported;
  std::string letters = definitionLettersIn(".");
  if (letters.size() == 1) return prefixOfLetter(letters);
  if (letters.empty()) {
    status = refuse(noDefinitionsText);
  } else {
    // The inner parentheses make a std::string first, to which the plain C string verb can then be
    // joined: verb "build" and letters "CL" suggest "build C".
    status = refuse("menu systems " + listed(letters) + " are here: say which one, e.g. " +
                    suggested(folderAsGiven, verb + (" " + letters.substr(0, 1))));
  }
  return std::nullopt;
}

std::optional<std::string> chosenMenuSystem(const Command& command, const std::vector<std::string>& operands,
                                            const std::string& folderAsGiven, int& status) {
  if (!operands.empty() && !isOneLetter(operands[0])) {
    status = refuseUsage(command, "'" + shown(operands[0]) + "' is no letter A to Z");
    return std::nullopt;
  }
  const std::string verb(command.name);
  auto prefix = chosenPrefix(operands, verb.c_str(), folderAsGiven, status);
  if (!prefix) return std::nullopt;
  // Catches a bad PFIX, which chosenPrefix passes on unchecked; hence the message speaks of PFIX
  // and not of the operand.
  if (!isMenuSystemPrefix(*prefix)) {
    status = refuse("PFIX=" + shown(*prefix) + " names no menu system; say its letter, e.g. " +
                    suggested(folderAsGiven, verb + " C"));
    return std::nullopt;
  }
  return prefix;
}

std::optional<int> refuseUndefined(const std::string& prefix) {
  const std::string definition = definitionFileName(upperCase(prefix));
  std::error_code listingError;
  // A folder that cannot be listed is told of by what comes next.
  if (!isMenuSystemPrefix(prefix) || entryNamedIn(".", definition, &listingError) || listingError) return std::nullopt;
  const std::string letters = definitionLettersIn(".");
  if (letters.empty()) return refuse("there is no " + definition + " here, nor any other definition" + startOneText);
  return refuse("there is no " + definition + " here; menu systems here: " + listed(letters));
}

std::optional<int> refuseUnbuilt(const std::string& prefix, const std::string& folderAsGiven) {
  const std::string menuProgram = menuProgramName(upperCase(prefix));
  std::error_code listingError;
  if (entryNamedIn(".", menuProgram, &listingError)) return std::nullopt;
  // A folder that cannot be listed holds no file one could find, built or not.
  if (listingError) {
    // With an error code current_path does not throw; if it fails the folder is empty and the
    // message is still given.
    std::error_code pathError;
    const std::string folder = std::filesystem::current_path(pathError).string();
    return refuse("cannot read the folder " + shown(folder) + ": " + listingError.message());
  }
  // Without a definition, no build would make it.
  if (auto undefined = refuseUndefined(prefix)) return undefined;
  // Reached when the definition is there but its program is not; substr(1) drops the "@", so "@C"
  // suggests "build C".
  return refuse(menuProgram + " is not built yet: " + suggested(folderAsGiven, "build " + prefix.substr(1)) + " first");
}

}  // namespace pickmate
