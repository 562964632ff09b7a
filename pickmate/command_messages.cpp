#include "command_messages.h"

#include <cstdio>

#include "command_status.h"
#include "help_texts.h"
#include "command_line.h"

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

int refuseUsage(const Command& command, const std::string& problem) {
  std::fprintf(stderr, "pickmate %.*s: %s\n%s\nSee 'pickmate help %.*s'.\n", static_cast<int>(command.name.size()),
               command.name.data(), problem.c_str(), usageLine(command).c_str(), static_cast<int>(command.name.size()),
               command.name.data());
  return usageErrorStatus;
}

}  // namespace pickmate
