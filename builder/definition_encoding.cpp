#include "definition_encoding.h"

#include <string_view>

#include "cp437.h"

namespace pickmate {

namespace {

// The line reader keeps 255 bytes of a longer line, which may end inside a
// character of a UTF-8 file.
constexpr std::size_t longestLine = 255;

// How many of the bytes (up to the character's length) continue the UTF-8
// character that starts them as a well-formed one would (overlong forms,
// surrogates and values past U+10FFFF are not well formed); 0 when the
// first byte starts none. length is set to the whole character's length.
std::size_t wellFormedBytes(std::string_view bytes, std::size_t& length) {
  auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(0);
  length = 0;
  if (lead < 0x80) length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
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

// The beginning of a well-formed character, all that is left of the line,
// on a line the reader cut.
bool isCutCharacter(std::string_view left, std::size_t lineSize) {
  std::size_t length = 0;
  std::size_t good = wellFormedBytes(left, length);
  return lineSize == longestLine && good == left.size() && good < length;
}

}  // namespace

void DefinitionEncodingCheck::look(const Text& line) {
  std::string_view left = line;
  while (valid_ && !left.empty()) {
    if (isCutCharacter(left, line.size())) break;
    std::size_t length = wellFormedLength(left);
    if (length == 0) valid_ = false;
    if (length > 1) beyondAscii_ = true;
    left.remove_prefix(length == 0 ? left.size() : length);
  }
}

Cp437Line cp437FromUtf8(const Text& utf8Line) {
  Cp437Line line;
  std::string_view left = utf8Line;
  while (!left.empty()) {
    if (isCutCharacter(left, utf8Line.size())) break;  // the rest of the line is dropped anyway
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
  return line;
}

}  // namespace pickmate
