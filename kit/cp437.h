// Code page 437 glyphs as UTF-8, so that a Linux terminal shows every byte
// the way a PC's text screen would.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text.h"

namespace pickmate {

// The UTF-8 form of the glyph the PC shows for this byte (0 shows as a blank,
// 15 as ☼, 27 as ←, 127 as ⌂, 255 as a no-break space).
std::string_view cp437Glyph(unsigned char byte);

// A printable ASCII character for the glyph, for a terminal that cannot show
// UTF-8: ASCII as itself, the box lines as "+", "-" and "|", the shades,
// blocks and the progress mark ☼ as "#", arrows, triangles and guillemets as
// "<", ">", "^" and "v", the dots as ".", the blank glyphs as " ", anything
// else (letters and signs beyond ASCII) as "?".
std::string_view cp437AsciiStandIn(unsigned char byte);

// The byte whose glyph is this one UTF-8 character: ASCII as itself (a blank
// is 32, not 0), "é" gives 0x82, "☺" 1, "◙" 10, "⌂" 127, a no-break space
// 255. None for a character the PC cannot show.
std::optional<unsigned char> cp437ByteOfGlyph(std::string_view utf8Character);
// The same for a character of a text file's line: none for the glyphs of
// LF, CR and Ctrl-Z, which no line can hold.
std::optional<unsigned char> cp437ByteOfLineCharacter(std::string_view utf8Character);

// The length of the UTF-8 character that this byte starts: 1 for ASCII, 2
// to 4 for C2..F4; 0 for a byte that starts none (a continuation byte, C0,
// C1, F5 and up).
std::size_t utf8CharacterLength(unsigned char lead);

// A UTF-8 text as code page 437, each character the byte of its glyph, "?"
// for one the PC cannot show or a byte that starts no character.
Text cp437OfUtf8(std::string_view utf8);

// CP437 glyph codes that Pickmate's own texts use, named so that source code
// holding box lines stays readable.
namespace cp437 {
constexpr char boxTopLeft = '\xC9';      // ╔
constexpr char boxHorizontal = '\xCD';   // ═
constexpr char boxTopRight = '\xBB';     // ╗
constexpr char boxVertical = '\xBA';     // ║
constexpr char boxBottomLeft = '\xC8';   // ╚
constexpr char boxBottomRight = '\xBC';  // ╝
constexpr char shade = '\xB1';           // ▒
constexpr char leftGuillemet = '\xAE';   // «
constexpr char rightGuillemet = '\xAF';  // »
constexpr char thinVertical = '\xB3';    // │
constexpr char sun = '\x0F';             // ☼
}  // namespace cp437

}  // namespace pickmate
