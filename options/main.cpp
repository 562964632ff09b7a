#include "options_program.h"
#include "terminal_platform.h"

int main() {
  pickmate::TerminalPlatform platform;
  return pickmate::runOptions(platform.console(), platform.files());
}
