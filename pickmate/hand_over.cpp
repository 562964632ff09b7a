/*
 * Replaces the running process; reaching the line after that means it failed.
 */
#include "hand_over.h"

#include "command_messages.h"

namespace pickmate {

int handOver(const Launch& launch) {
  std::string reason = replaceProcess(launch);
  return fail("cannot start " + shown(launch.program.string()) + ": " + reason);
}

}  // namespace pickmate
