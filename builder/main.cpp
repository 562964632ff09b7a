#include "builder_driver.h"
#include "terminal_platform.h"

int main() {
  pickmate::TerminalPlatform platform;
  return pickmate::runBuilder(platform.console(), platform.files(), platform.environment());
}
