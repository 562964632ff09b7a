#include "definition_encoding.h"

#include <string_view>

#include "cp437.h"
#include "menu_system.h"

namespace pickmate {

namespace {

// How many of the bytes (up to the character's length) continue the UTF-8
// character that starts them as a well-formed one would (overlong forms,
// surrogates and values past U+10FFFF are not well formed); 0 when the
// first byte starts none. length is set to the whole character's length.
std::size_t wellFormedBytes(std::string_view bytes, std::size_t& length) {
  auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(0);
  length = utf8CharacterLength(lead);
  if (length == 0) return 0;
  unsigned char lowest = 0x80, highest = 0xBF;  // the second byte's range
  if (lead == 0xE0) lowest = 0xA0;
  if (lead == 0xED) highest = 0x9F;
  if (lead == 0xF0) lowest = 0x90;
  if (lead == 0xF4) highest = 0x8F;
  std::size_t good = 1;
  for (; good < length && good < bytes.size(); ++good) {
    unsigned char low = good == 1 ? lowest : 0x80, high = good == 1 ? highest : 0xBF;
    if (byte(good) < low || byte(good) > high) return 0;
  }
  return good;
}

// The length of the well-formed character at the start of the bytes; 0 when
// they start with none, or only with the beginning of one.
std::size_t wellFormedLength(std::string_view bytes) {
  std::size_t length = 0;
  return wellFormedBytes(bytes, length) == length ? length : 0;
}

}  // namespace

// Only the characters the line keeps decide the encoding, as they are all
// of it that the menu uses.
void DefinitionEncodingCheck::look(const Text& line) {
  ++lines_;
  std::string_view left = line;
  for (std::size_t characters = 0; !left.empty() && characters < longestLineCharacters; ++characters) {
    std::size_t length = wellFormedLength(left);
    if (length == 0) {
      valid_ = false;
      ++strayBytes_;
      length = 1;
    } else if (length > 1 && utf8Characters_++ == 0) {
      firstUtf8Character_ = Text(left.substr(0, length));
      firstUtf8Line_ = lines_;
    }
    left.remove_prefix(length);
  }
}

std::vector<std::size_t> strayByteColumns(const Text& line) {
  std::vector<std::size_t> columns;
  std::string_view left = line;
  while (!left.empty()) {
    std::size_t length = wellFormedLength(left);
    if (length == 0) {
      columns.push_back(line.size() - left.size() + 1);
      length = 1;
    }
    left.remove_prefix(length);
  }
  return columns;
}

Cp437Line cp437FromUtf8(const Text& utf8Line) {
  Cp437Line line;
  std::string_view left = utf8Line;
  while (!left.empty() && line.text.size() < longestLineCharacters) {
    std::size_t length = wellFormedLength(left);
    if (length == 0) length = 1;  // not for a file found valid, but never stuck
    if (length == 1) {
      line.text += left[0];
    } else if (auto byte = cp437ByteOfLineCharacter(left.substr(0, length))) {
      line.text += static_cast<char>(*byte);
    } else {
      line.text += '?';
      line.unmapped.push_back({static_cast<int>(line.text.size()), Text(left.substr(0, length))});
    }
    left.remove_prefix(length);
  }
  line.cut = !left.empty();
  return line;
}

}  // namespace pickmate
