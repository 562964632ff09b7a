// The glyphs of code page 437 in the terminal's own character set: its own
// bytes where the set has the glyph, an ASCII stand-in where it has not,
// never a "?" for a line, a shade, a block or the progress bar, and never a
// byte that a terminal would take for a control.
#include "terminal_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pickmate {
namespace {

struct GlyphCase {
  const char* characterSet;
  unsigned char byte;
  std::string shown;
};

TEST(TerminalGlyphs, EachGlyphInTheSetsOwnBytesOrAStandIn) {
  const GlyphCase cases[] = {
      {"UTF-8", 0xC9, "╔"},           {"utf8", 0x0F, "☼"},
      {"ANSI_X3.4-1968", 0xC9, "+"},  {"ANSI_X3.4-1968", 0xCD, "-"},  {"ANSI_X3.4-1968", 0xBA, "|"},
      {"ANSI_X3.4-1968", 0xB1, "#"},  {"ANSI_X3.4-1968", 0xDB, "#"},  {"ANSI_X3.4-1968", 0x0F, "#"},
      {"ANSI_X3.4-1968", 0x10, ">"},  {"ANSI_X3.4-1968", 0x18, "^"},  {"ANSI_X3.4-1968", 0xAF, ">"},
      {"ANSI_X3.4-1968", 0x82, "?"},  {"ANSI_X3.4-1968", 'A', "A"},   {"ANSI_X3.4-1968", 0xFF, " "},
      {"ISO-8859-1", 0x82, "\xE9"},   {"ISO-8859-1", 0xAF, "\xBB"},   {"ISO-8859-1", 0xC9, "+"},
      {"ISO-8859-1", 0xFF, "\xA0"},   {"KOI8-R", 0xC9, "\xA5"},       {"KOI8-R", 0xB1, "\x91"},
      {"no such set", 0xC9, "+"},     {"no such set", 'x', "x"},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(std::string(c.characterSet) + " byte " + std::to_string(c.byte));
    EXPECT_EQ(TerminalGlyphs(c.characterSet).glyph(c.byte), c.shown);
  }
}

TEST(TerminalGlyphs, NoGlyphIsAControlInAnySet) {
  for (const char* characterSet : {"ANSI_X3.4-1968", "ISO-8859-1", "ISO-8859-15", "KOI8-R", "CP1252", "ISO-2022-JP"}) {
    SCOPED_TRACE(characterSet);
    const TerminalGlyphs glyphs(characterSet);
    for (int byte = 0; byte < 256; ++byte) {
      const std::string_view shown = glyphs.glyph(static_cast<unsigned char>(byte));
      ASSERT_FALSE(shown.empty()) << byte;
      EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
      })) << "byte " << byte;
    }
  }
}

}  // namespace
}  // namespace pickmate
