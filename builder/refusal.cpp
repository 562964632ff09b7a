#include "refusal.h"

#include "console_kit.h"
#include "failure.h"

namespace pickmate {

void endWithMessage(Console& console, const Text& message) {
  console.writeText(message);
  console.newLine();
  pauseForEnter(console);
  throw ProgramEnd{};
}

Text unableToOpenMessage(const Text& name) { return messagePrefix + "Unable to open file: " + name + ", abort!"; }

}  // namespace pickmate
