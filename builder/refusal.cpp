#include "refusal.h"

#include "console_kit.h"
#include "failure.h"

namespace pickmate {

void endWithMessage(Build& build, const Text& message, ListedProblem listed) {
  countError(build, std::move(listed));
  build.console.writeText(message);
  build.console.newLine();
  try {
    if (build.settings.interactive) pauseForEnter(build.console);
  } catch (const ProgramEnd&) {
    // Once the message is out, the refusal is what the exit status tells,
    // however the pause ends.
  }
  throw ProgramEnd{exitStatus::doneWithErrors};
}

Text unableToOpenMessage(const Text& name) { return messagePrefix + "Unable to open file: " + name + ", abort!"; }

void endUnableToOpen(Build& build, const Text& name, bool closeStatusLine) {
  if (closeStatusLine) build.console.newLine();
  endWithMessage(build, unableToOpenMessage(name), {name, 0, 0, "cannot open: " + build.files.failureReason()});
}

}  // namespace pickmate
