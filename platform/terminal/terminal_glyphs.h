// The glyphs of code page 437 in the character set of the user's terminal.
// In UTF-8 every glyph is its own character. In any other set (ASCII under
// LANG=C or POSIX, Latin-1, KOI8-R …) a glyph is written as the set's own
// bytes where the set has it, and as an ASCII stand-in where it does not
// ("+", "-", "|" for box lines, "#" for shades, blocks and the progress bar),
// so that no glyph reaches the terminal as a "?" the terminal cannot show
// or as a byte it would take for a control.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pickmate {

class TerminalGlyphs {
 public:
  // UTF-8, which every file and pipe gets.
  TerminalGlyphs();
  // The set the locale names (nl_langinfo(CODESET): "UTF-8", "ANSI_X3.4-1968", "ISO-8859-1" …).
  explicit TerminalGlyphs(const std::string& characterSet);

  std::string_view glyph(unsigned char byte) const { return glyphs_[byte]; }

 private:
  std::array<std::string, 256> glyphs_;
};

// The name of the character set of the locale the environment names
// (LC_ALL, LC_CTYPE, LANG); the program itself stays in the "C" locale.
std::string environmentCharacterSet();

}  // namespace pickmate
