// A key as the PC's keyboard gives it to a program: the key word, scan code
// << 8 | character, the one form a key has from the terminal's key decoder
// through the consoles to the emulated PC, the form the BIOS keyboard buffer
// holds and the menu program reads. A key that types no character (a
// function key, an arrow) has the character 0. The keys' names (F1..F10, Up
// ...) are defined here once, for `shot --keys` and the tests alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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
inline constexpr KeyWord up = 0x4800, down = 0x5000, left = 0x4B00, right = 0x4D00;
inline constexpr KeyWord home = 0x4700, end = 0x4F00, pageUp = 0x4900, pageDown = 0x5100;
inline constexpr KeyWord insert = 0x5200, remove = 0x5300;
// F1..F10 have the scan codes 59..68, F11 and F12 133 and 134.
constexpr KeyWord functionKey(int n) { return keyWordOf(static_cast<unsigned char>(n <= 10 ? 58 + n : 122 + n), 0); }
}  // namespace keyWord

// The word the PC gives for a typed character: a letter, a digit or a sign
// of the main keyboard with its key's scan code (the shifted signs with
// none, as the BIOS tables this PC keeps), a control character as Ctrl and
// its key (Ctrl-C 2E03h, Ctrl-] 1B1Dh, Ctrl-@ 0300h), Enter, Esc, Tab,
// Backspace and the blank as their keys, and a character beyond ASCII as
// itself with no scan code (typed on the numeric pad with Alt).
KeyWord keyWordOfCharacter(unsigned char character);

// A key by its name, in any case: F1 .. F10, Up, Down, Left, Right, Home,
// End, PgUp, PgDn, Enter, Esc, Space, Tab, Backspace; or a character of
// its own (a letter, a digit, a sign; not the blank, not a control).
// Nothing for a word that names no key.
std::optional<KeyWord> keyWordNamed(std::string_view name);

}  // namespace pickmate
