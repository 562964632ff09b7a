// One cell of the 80x25 DOS text screen, as every layer that shows or keeps
// such a screen names it: the builder's and options' screen model, the
// terminal that mirrors it, and the emulated PC's video memory.
#pragma once

namespace pickmate {

inline constexpr int screenColumns = 80;
inline constexpr int screenRows = 25;

struct ScreenCell {
  unsigned char character = ' ';
  unsigned char attribute = 0x07;  // high nibble background, low foreground; bit 7 blink
  bool operator==(const ScreenCell&) const = default;
};

}  // namespace pickmate
