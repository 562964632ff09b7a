/*
 * Turns the terminal's environment variables and character set into the settings the renderer
 * draws with.
 */
#include "terminal_traits.h"

#include <cstdlib>
#include <string_view>

namespace pickmate {

namespace {

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  // A null pointer must not become a string_view, so an unset variable reads as empty.
  return value ? value : "";
}

}  // namespace

TerminalTraits terminalTraitsFromEnvironment() {
  TerminalTraits traits;
  std::string_view term = variable("TERM");
  traits.takesEscapeSequences = !term.empty() && term != "dumb";
  std::string_view colourTerm = variable("COLORTERM");
  traits.style.depth =
      colourTerm == "truecolor" || colourTerm == "24bit" ? ColourDepth::trueColour : ColourDepth::sixteen;
  // Asks getenv directly, since variable() would hide an empty but set NO_COLOR.
  traits.style.colour = std::getenv("NO_COLOR") == nullptr;
  traits.style.glyphs = TerminalGlyphs(environmentCharacterSet());
  return traits;
}

}  // namespace pickmate
