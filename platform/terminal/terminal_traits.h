// What the user's terminal can take and what the user wants, read from the
// environment once at the start: TERM unset or "dumb" takes no escape
// sequence (the plain line stream, as for a pipe); NO_COLOR, set to any
// value, asks for no colours (attributes as a monochrome display shows
// them); the locale's character set is the terminal's (terminal_glyphs.h).
#pragma once

#include "terminal_renderer.h"

namespace pickmate {

struct TerminalTraits {
  bool takesEscapeSequences = true;
  RendererStyle style;
};

TerminalTraits terminalTraitsFromEnvironment();

}  // namespace pickmate
