#include "refusal.h"

#include "console_kit.h"
#include "failure.h"

namespace pickmate {

void endWithMessage(Console& console, const Text& message) {
  console.writeText(message);
  console.newLine();
  try {
    pauseForEnter(console);
  } catch (const ProgramEnd&) {
    // Once the message is out, the refusal is what the exit status tells,
    // however the pause ends.
  }
  throw ProgramEnd{exitStatus::doneWithErrors};
}

Text unableToOpenMessage(const Text& name) { return messagePrefix + "Unable to open file: " + name + ", abort!"; }

void endUnableToOpen(Console& console, const Text& name) {
  console.newLine();  // closes the status line the failed phase had begun
  endWithMessage(console, unableToOpenMessage(name));
}

}  // namespace pickmate
