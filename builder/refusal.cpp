#include "refusal.h"

#include "console_kit.h"
#include "failure.h"

namespace pickmate {

void endWithMessage(BuilderRun& run, const Text& message, ListedProblem listed) {
  countError(run, std::move(listed));
  run.console.writeText(message);
  run.console.newLine();
  try {
    if (run.settings.interactive) pauseForEnter(run.console);
  } catch (const ProgramEnd&) {
    // Once the message is out, the refusal is what the exit status tells,
    // however the pause ends.
  }
  throw ProgramEnd{exitStatus::doneWithErrors};
}

Text unableToOpenMessage(const Text& name) { return messagePrefix + "Unable to open file: " + name + ", abort!"; }

void endUnableToOpen(BuilderRun& run, const Text& name, bool closeStatusLine) {
  if (closeStatusLine) run.console.newLine();
  endWithMessage(run, unableToOpenMessage(name), {name, 0, 0, "cannot open: " + run.files.failureReason()});
}

}  // namespace pickmate
