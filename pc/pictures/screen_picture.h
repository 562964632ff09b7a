// The text screen as a VGA shows it: 9x16 cells from an 8x16 font in the
// 16-colour palette, and as UTF-8 text.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "screen_view.h"

namespace pickmate::pc {

inline constexpr int cellWidth = 9;
inline constexpr int cellHeight = 16;
inline constexpr int pictureWidth = screenColumns * cellWidth;   // 720
inline constexpr int pictureHeight = screenRows * cellHeight;    // 400

// The 256 glyphs of code page 437, 16 rows of 8 pixels each (bit 7 leftmost).
struct ScreenFont {
  std::array<std::array<std::uint8_t, cellHeight>, 256> rows{};
};

// Reads an 8x16 bitmap font whose codes are the CP437 bytes; throws
// std::runtime_error naming the file and the reason when it cannot.
ScreenFont loadScreenFont(const std::filesystem::path& file);
// The Terminus font the build found.
const std::filesystem::path& defaultScreenFont();
// The Terminus font; when it cannot be read, the failure names the Debian
// package it comes with.
ScreenFont loadDefaultScreenFont();

struct ScreenLook {
  bool monochrome = false;  // MDA attributes: normal, intense, reverse, underline
  bool blink = true;        // attribute bit 7 blinks (shown in its "on" phase) instead of brightening
};

// The screen as 720x400 pixels, each a colour number of the VGA's palette:
// a text screen never has more than its 16 colours.
struct ScreenPicture {
  std::vector<std::uint8_t> colours = std::vector<std::uint8_t>(pictureWidth * pictureHeight);
  std::uint8_t at(int x, int y) const { return colours[static_cast<std::size_t>(y) * pictureWidth + x]; }
};

ScreenPicture renderScreen(const ScreenView& screen, const ScreenLook& look, const ScreenFont& font);

// The 25 rows in UTF-8, each ended by a newline.
std::string screenAsText(const ScreenView& screen);

}  // namespace pickmate::pc
