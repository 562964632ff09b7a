/*
 * Converts between the CP437 bytes of a console and UTF-8, glyph by glyph in both directions, so
 * screens and expected texts can be compared in either form.
 */
#include "screen_text.h"

#include <stdexcept>

#include "cp437.h"

namespace pickmate::testing {

std::string utf8(const Text& text) {
  std::string out;
  for (char byte : text) out += cp437Glyph(static_cast<unsigned char>(byte));
  return out;
}

std::string screenRow(const MemoryConsole& console, int row) { return utf8(console.rowTrimmed(row)); }

// The first pass finds the last row with text and the second joins up to it, so blank rows in
// between stay: text in rows 2 and 5 gives five lines.
std::string screenText(const MemoryConsole& console) {
  std::string text;
  int lastUsed = 0;
  for (int row = 1; row <= ScreenModel::rows; ++row) {
    if (!console.rowTrimmed(row).empty()) lastUsed = row;
  }
  for (int row = 1; row <= lastUsed; ++row) text += screenRow(console, row) + "\n";
  return text;
}

Text cp437(const std::string& utf8Text) {
  Text bytes;
  std::size_t position = 0;
  while (position < utf8Text.size()) {
    auto lead = static_cast<unsigned char>(utf8Text[position]);
    // The lead byte gives the sequence length: 0xE2, which starts a box character, is below 0xF0
    // and takes 3 bytes.
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    auto byte = cp437ByteOfGlyph(std::string_view(utf8Text).substr(position, length));
    if (!byte) throw std::invalid_argument("no CP437 glyph for " + utf8Text.substr(position, length));
    bytes += static_cast<char>(*byte);
    position += length;
  }
  return bytes;
}

}  // namespace pickmate::testing
