// A key as the PC's keyboard gives it to a program: the key word, scan code
// << 8 | character, the form the BIOS keyboard buffer holds, the menu
// program reads and the emulated PC takes. A key that types no character
// (a function key, an arrow) has the character 0.
#pragma once

#include <cstdint>

#include "text.h"

namespace pickmate {

using KeyWord = std::uint16_t;

constexpr unsigned char scanCodeOf(KeyWord word) { return static_cast<unsigned char>(word >> 8); }
constexpr unsigned char characterOf(KeyWord word) { return static_cast<unsigned char>(word & 0xFF); }
constexpr KeyWord keyWordOf(unsigned char scanCode, unsigned char character) {
  return static_cast<KeyWord>(scanCode << 8 | character);
}

namespace keyWord {
inline constexpr KeyWord enter = 0x1C0D, escape = 0x011B, backspace = 0x0E08, tab = 0x0F09, space = 0x3920;
inline constexpr KeyWord controlC = 0x2E03;
}  // namespace keyWord

// The word the PC gives for a typed character: a letter, a digit or a sign
// of the main keyboard with its key's scan code (the shifted signs with
// none, as the BIOS tables this PC keeps), a control character as Ctrl and
// its key (Ctrl-C 2E03h, Ctrl-] 1B1Dh, Ctrl-@ 0300h), Enter, Esc, Tab,
// Backspace and the blank as their keys, and a character beyond ASCII as
// itself with no scan code (typed on the numeric pad with Alt).
KeyWord keyWordOfCharacter(unsigned char character);

// The key as a console reads it: one character, or 0 and the scan code for
// a key that types none.
Text consoleKeyText(KeyWord word);

}  // namespace pickmate
