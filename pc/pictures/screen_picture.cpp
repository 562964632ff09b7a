/*
 * Draws the emulated text screen as palette numbers, or writes it as UTF-8. A font file is first
 * turned into a ScreenFont, 16 row bytes for each of 256 codes, after which FreeType is no longer
 * needed. renderScreen then takes each cell, gets its two colours from coloursOf and its dots from
 * the font, and fills a 9x16 block of the picture. A font that cannot be used ends in
 * std::runtime_error.
 */
#include "screen_picture.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "cp437.h"
#include "picture_libraries.h"
#include "vga_palette.h"

namespace pickmate::pc {

namespace {

constexpr std::uint8_t black = 0, grey = 7, white = 15;
// The line-drawing characters whose ninth column repeats the eighth, as the VGA draws them.
constexpr unsigned char firstLineGlyph = 0xC0, lastLineGlyph = 0xDF;
constexpr int underlineRow = 14;

// Ends FreeType on every way out of loadScreenFont, exceptions included. When the constructor
// throws, the destructor does not run, so nothing unstarted is ended.
struct FreeTypeLibrary {
  FT_Library library = nullptr;
  FreeTypeLibrary() {
    if (freeType().initFreeType(&library)) throw std::runtime_error("cannot start FreeType");
  }
  ~FreeTypeLibrary() { freeType().doneFreeType(library); }
};

struct Colours {
  std::uint8_t foreground, background;
  bool underline = false;
};

Colours coloursOf(std::uint8_t attribute, const ScreenLook& look) {
  if (look.monochrome) {
    // The MDA knows normal, intense, reverse, underline and nothing shown.
    const std::uint8_t bright = (attribute & 0x08) ? white : grey;
    // Bits 3 and 7 are left out, so 0x00, 0x08, 0x80 and 0x88 all come out as nothing shown.
    const std::uint8_t shape = attribute & 0x77;
    if (shape == 0x00 || shape == 0x08) return {black, black};
    if (shape == 0x70) return {black, (!look.blink && (attribute & 0x80)) ? white : grey};
    // 0x01 gives grey underlined, 0x09 white underlined, 0x07 plain grey.
    return {bright, black, (attribute & 0x07) == 0x01};
  }
  // With blink, 0x9E has background 1, since bit 7 is then no part of the colour; without it,
  // background 9.
  std::uint8_t background = (attribute >> 4) & (look.blink ? 0x07 : 0x0F);
  return {static_cast<std::uint8_t>(attribute & 0x0F), background};
}

// The whole file, read here rather than by FreeType, so that a failure has the OS's reason.
std::string fontFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) throw std::runtime_error("cannot read the font " + file.string() + ": " + std::strerror(errno));
  return bytes;
}

}  // namespace

ScreenFont loadScreenFont(const std::filesystem::path& file) {
  // The bytes must outlive the face, as FreeType reads a memory face from them without copying.
  // The order of declaration sees to it: the face goes first, then the library, then the bytes.
  const std::string bytes = fontFileBytes(file);
  FreeTypeLibrary library;
  FT_Face face = nullptr;
  if (freeType().newMemoryFace(library.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face)) {
    throw std::runtime_error("cannot read the font " + file.string() + ": FreeType knows no font in it");
  }
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> owner(face, freeType().doneFace);
  // Choosing the first size fills in the metrics read below. The first character map replaces the
  // Unicode one FreeType prefers, so that codes are looked up as the font numbers them.
  if (face->num_fixed_sizes < 1 || freeType().selectSize(face, 0) || face->num_charmaps < 1 ||
      freeType().setCharmap(face, face->charmaps[0])) {
    throw std::runtime_error(file.string() + " is no bitmap font with a character map");
  }
  // Metrics are in 64ths of a pixel: 768 is 12 pixels.
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  ScreenFont font;
  for (int code = 0; code < 256; ++code) {
    const FT_UInt glyph = freeType().getCharIndex(face, code);
    // A code without a usable glyph keeps its zero rows and is drawn blank.
    if (!glyph || freeType().loadGlyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) continue;
    // bitmap_top counts up from the baseline: with an ascent of 12 and a top of 10, the glyph
    // starts in row 2.
    const int top = ascent - face->glyph->bitmap_top;
    const int left = face->glyph->bitmap_left;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      const int row = top + static_cast<int>(y);
      if (row < 0 || row >= cellHeight) continue;
      for (unsigned x = 0; x < bitmap.width; ++x) {
        const int column = left + static_cast<int>(x);
        if (column < 0 || column >= 8) continue;
        // Dots are packed from the high bit down: x = 10 is mask 0x20 of the row's second byte.
        if (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8))) font.rows[code][row] |= 0x80 >> column;
      }
    }
  }
  return font;
}

const std::filesystem::path& defaultScreenFont() {
  static const std::filesystem::path font = PICKMATE_SCREEN_FONT;
  return font;
}

ScreenFont loadDefaultScreenFont() {
  try {
    return loadScreenFont(defaultScreenFont());
  } catch (const std::runtime_error& failure) {
    const std::string package = PICKMATE_SCREEN_FONT_PACKAGE;
    throw std::runtime_error(std::string(failure.what()) + "; it comes with the Debian package " + package +
                             " (apt install " + package + ")");
  }
}

ScreenPicture renderScreen(const ScreenView& screen, const ScreenLook& look, const ScreenFont& font) {
  ScreenPicture picture;
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns; ++column) {
      const ScreenCell cell = screen.cell(row + 1, column + 1);
      const std::uint8_t character = cell.character;
      const Colours colours = coloursOf(cell.attribute, look);
      const bool lineGlyph = character >= firstLineGlyph && character <= lastLineGlyph;
      const std::size_t topLeft = static_cast<std::size_t>(row * cellHeight) * pictureWidth + column * cellWidth;
      std::uint8_t* line = &picture.colours[topLeft];
      for (int y = 0; y < cellHeight; ++y, line += pictureWidth) {
        const bool underlined = colours.underline && y == underlineRow;
        const std::uint8_t bits = underlined ? 0xFF : font.rows[character][y];
        for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80 >> x)) ? colours.foreground : colours.background;
        // 0xC4 runs on into the next cell this way, while a letter keeps a gap of background.
        line[8] = ((lineGlyph && (bits & 0x01)) || underlined) ? colours.foreground : colours.background;
      }
    }
  }
  return picture;
}

std::string screenAsText(const ScreenView& screen) {
  std::string text;
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const unsigned char character = screen.cell(row, column).character;
      text += character == 0 ? std::string_view(" ") : cp437Glyph(character);
    }
    text += '\n';
  }
  return text;
}

}  // namespace pickmate::pc
