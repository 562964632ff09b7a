// Texts the programs show, in UTF-8 as a user reads them, written once for
// every test that expects them.
#pragma once

#include <array>
#include <string>

namespace pickmate::testing {

// The builder's three banner rows.
inline const std::array<std::string, 3> builderBanner = {
    "╔════════════════════════╗  ╔═══════════════════╗  ╔═════════════════════╗",
    "║▒▒▒ Pickmate Builder ▒▒▒║  ║▒▒▒ Version 4.2 ▒▒▒║  ║▒▒▒ Brannockwhite ▒▒▒║",
    "╚════════════════════════╝  ╚═══════════════════╝  ╚═════════════════════╝",
};

// The builder's pause, and the options program's own.
inline const std::string pausePrompt = "*** Press 'ENTER' to continue...";
inline const std::string optionsPausePrompt = "Press 'ENTER' to continue......";

// "Error n  at pgm-ctr: l ": the unexpected-failure line, whatever its location number.
inline bool isUnexpectedFailureLine(const std::string& line, int number) {
  const std::string start = "Error " + std::to_string(number) + "  at pgm-ctr: ";
  if (!line.starts_with(start) || line.size() < start.size() + 2 || line.back() != ' ') return false;
  for (std::size_t position = start.size(); position + 1 < line.size(); ++position) {
    if (line[position] < '0' || line[position] > '9') return false;
  }
  return true;
}

}  // namespace pickmate::testing
