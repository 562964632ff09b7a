// The size of the terminal on a descriptor, as the kernel knows it.
#pragma once

#include <optional>

namespace pickmate {

struct TerminalSize {
  int rows, columns;
};

// Nothing when the descriptor is no terminal or the size is not known (0x0).
std::optional<TerminalSize> terminalSize(int descriptor);

}  // namespace pickmate
