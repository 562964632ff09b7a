/*
 * Words the messages that stop a command and pairs each with its exit status, so a caller can
 * print and return in one statement. suggested builds on shown and shellWord to make a command
 * line that can be pasted.
 */
#include "command_messages.h"

#include <cstdio>

#include "command_status.h"
#include "help_texts.h"
#include "command_line.h"

namespace pickmate {

std::string shown(const std::string& name) { return printable(name); }

std::string shellWord(const std::string& shownName) {
  const std::string name = shownName.starts_with("-") ? "./" + shownName : shownName;
  // Characters outside this list, blanks and "~" among them, cause quoting; an empty name is
  // quoted too, as '' is still one word.
  const bool plain = !name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                             "0123456789_@%+=:,./-") == std::string::npos;
  if (plain) return name;
  std::string quoted = "'";
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and opens
  // them again: it's becomes 'it'\''s'.
  for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string suggested(const std::string& folderAsGiven, const std::string& words) {
  const std::string folder = folderAsGiven.empty() ? "" : "-C " + shellWord(shown(folderAsGiven)) + " ";
  return "'pickmate " + folder + words + "'";
}

int refuse(const std::string& message) {
  std::fprintf(stderr, "pickmate: %s\n", message.c_str());
  return refusedStatus;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "pickmate: %s\n", message.c_str());
  return failureStatus;
}

int refuseUsage(const Command& command, const std::string& problem) {
  // A string_view need not end in a NUL, so its length is passed along, as the int that "%.*s"
  // takes.
  std::fprintf(stderr, "pickmate %.*s: %s\n%s\nSee 'pickmate help %.*s'.\n", static_cast<int>(command.name.size()),
               command.name.data(), problem.c_str(), usageLine(command).c_str(), static_cast<int>(command.name.size()),
               command.name.data());
  return usageErrorStatus;
}

}  // namespace pickmate
