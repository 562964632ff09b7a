// The screen as a picture: the font's glyphs in 9x16 cells, the VGA's ninth
// column for the line characters, colours and blinking as the BIOS says,
// and the same for a monochrome card.
#include <gtest/gtest.h>

#include "screen_picture.h"
#include "vga_palette.h"

namespace pickmate::testing {
namespace {

using pc::cellHeight;
using pc::cellWidth;

// The picture holds palette indices; looking them up in vgaPalette lets the tests compare colours
// instead of index numbers.
RgbColour pixel(const pc::ScreenPicture& picture, int x, int y) { return vgaPalette[picture.at(x, y)]; }

// The static is loaded on the first call and shared by the tests after it, so the font file is
// read once and the reference stays valid.
const pc::ScreenFont& font() {
  static const pc::ScreenFont loaded = pc::loadScreenFont(pc::defaultScreenFont());
  return loaded;
}

using ScreenBytes = std::array<std::uint8_t, ScreenView::byteCount>;

// A cell is a character byte followed by its attribute byte. This sets the top left one, which
// covers pixels x 0 to 8 and y 0 to 15; the rest stay zero.
ScreenBytes oneCell(std::uint8_t character, std::uint8_t attribute) {
  ScreenBytes cells{};
  cells[0] = character;
  cells[1] = attribute;
  return cells;
}

constexpr RgbColour black{0, 0, 0}, grey{0xAA, 0xAA, 0xAA}, white{0xFF, 0xFF, 0xFF},
    blue{0, 0, 0xAA}, brightBlue{0x55, 0x55, 0xFF}, yellow{0xFF, 0xFF, 0x55};

TEST(ScreenPictureTest, TheFontHasEveryGlyphTheMenuDraws) {
  // Where char is signed, '\xC9' is negative. Going through unsigned char makes it 201 again, a
  // valid index into the rows.
  for (unsigned char glyph : {'A', '\xC9', '\xCD', '\xBA', '\xC4', '\x10', '\x18', '\x19', '\xDB'}) {
    int lit = 0;
    for (std::uint8_t row : font().rows[glyph]) lit += row != 0;
    EXPECT_GT(lit, 0) << "glyph " << int(glyph);
  }
  for (std::uint8_t row : font().rows[' ']) EXPECT_EQ(row, 0);
  for (std::uint8_t row : font().rows[0xDB]) EXPECT_EQ(row, 0xFF) << "the full block fills its 8 columns";
}

TEST(ScreenPictureTest, OnlyLineCharactersFillTheNinthColumn) {
  struct Case {
    std::uint8_t character;
    bool ninthLit;
  };
  // 0xB3 and 0xBA are vertical lines too, but lie below 0xC0, where the VGA's range of repeated
  // columns begins, so their ninth column stays background.
  for (const Case& c : {Case{0xC4, true}, Case{0xCD, true}, Case{0xDB, true}, Case{0xB3, false}, Case{'A', false},
                        Case{0xBA, false}}) {
    SCOPED_TRACE(int(c.character));
    const auto rgb = pc::renderScreen(ScreenView(oneCell(c.character, 0x0F)), {}, font());
    bool ninthLit = false, eighthLit = false;
    for (int y = 0; y < cellHeight; ++y) {
      ninthLit = ninthLit || pixel(rgb, 8, y) == white;
      eighthLit = eighthLit || pixel(rgb, 7, y) == white;
    }
    // The ninth column repeats the eighth, so it can be lit only if the glyph reaches column 7 in
    // some row.
    EXPECT_EQ(ninthLit, c.ninthLit && eighthLit);
  }
}

TEST(ScreenPictureTest, BitSevenBlinksOrBrightensAsBiosSays) {
  const auto cells = oneCell(' ', 0x9E);  // bright yellow on blue, bit 7 set
  EXPECT_EQ(pixel(pc::renderScreen(ScreenView(cells), {false, true}, font()), 4, 4), blue);
  // With blinking off, bit 7 joins the background: 0x9E gives background 9, bright blue, instead
  // of 1, blue.
  EXPECT_EQ(pixel(pc::renderScreen(ScreenView(cells), {false, false}, font()), 4, 4), brightBlue);
  const auto text = pc::renderScreen(ScreenView(oneCell(0xDB, 0x9E)), {false, true}, font());
  EXPECT_EQ(pixel(text, 4, 4), yellow) << "the blinking character is shown in its on phase";
}

TEST(ScreenPictureTest, MonoNormalIntenseReverseUnderline) {
  struct Case {
    std::uint8_t attribute;
    RgbColour glyph, background;
  };
  // 0x1F would have a blue background on a colour card; here it is intense on black. The full
  // block shows the glyph colour at the probed pixel, the space the background.
  for (const Case& c : {Case{0x07, grey, black}, Case{0x0F, white, black}, Case{0x70, black, grey},
                        Case{0x1F, white, black}, Case{0x00, black, black}}) {
    SCOPED_TRACE(int(c.attribute));
    const auto rgb = pc::renderScreen(ScreenView(oneCell(0xDB, c.attribute)), {true, true}, font());
    EXPECT_EQ(pixel(rgb, 3, 3), c.glyph);
    EXPECT_EQ(pixel(pc::renderScreen(ScreenView(oneCell(' ', c.attribute)), {true, true}, font()), 3, 3), c.background);
  }
  // On a blank, a lit pixel can only come from the underline: row 14 has it, row 13 above does
  // not.
  const auto underlined = pc::renderScreen(ScreenView(oneCell(' ', 0x01)), {true, true}, font());
  EXPECT_EQ(pixel(underlined, 4, 14), grey);
  EXPECT_EQ(pixel(underlined, 4, 13), black);
}

TEST(ScreenPictureTest, TextIsUtf8RowByRow) {
  ScreenBytes cells{};
  for (std::size_t cell = 0; cell < cells.size(); cell += 2) cells[cell] = ' ';
  cells[0] = 0xC9;
  cells[2] = 'A';
  // Byte 160 is the character of the second row's first cell, 80 cells of two bytes on.
  cells[2 * 80] = 0x10;
  const std::string text = pc::screenAsText(ScreenView(cells));
  EXPECT_EQ(text.substr(0, text.find('\n')), "\u2554A" + std::string(78, ' '));
  // The length 3 counts bytes, the size of this one character in UTF-8.
  EXPECT_EQ(text.substr(text.find('\n') + 1, 3), "\u25ba");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

}  // namespace
}  // namespace pickmate::testing
