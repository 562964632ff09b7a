/*
 * Asks the kernel for the window size and takes a zero in either dimension as unknown.
 */
#include "terminal_size.h"

#include <sys/ioctl.h>

namespace pickmate {

std::optional<TerminalSize> terminalSize(int descriptor) {
  winsize size{};
  if (ioctl(descriptor, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace pickmate
