#include "definition_encoding.h"

#include <string_view>

#include "cp437.h"

namespace pickmate {

namespace {

// The length of the well-formed UTF-8 character at the start of the bytes,
// 0 when they do not start with one (overlong forms, surrogates and values
// past U+10FFFF are not well formed).
std::size_t wellFormedLength(std::string_view bytes) {
  auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || bytes.size() < length) return 0;
  unsigned char lowest = 0x80, highest = 0xBF;  // the second byte's range
  if (lead == 0xE0) lowest = 0xA0;
  if (lead == 0xED) highest = 0x9F;
  if (lead == 0xF0) lowest = 0x90;
  if (lead == 0xF4) highest = 0x8F;
  if (byte(1) < lowest || byte(1) > highest) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

void DefinitionEncodingCheck::look(const Text& line) {
  std::string_view left = line;
  while (valid_ && !left.empty()) {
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
    std::size_t length = wellFormedLength(left);
    if (length == 0) length = 1;  // not for a file found valid, but never stuck
    if (length == 1) {
      line.text += left[0];
    } else if (auto byte = cp437ByteOfGlyph(left.substr(0, length))) {
      line.text += static_cast<char>(*byte);
    } else {
      line.text += '?';
      ++line.unmappedCharacters;
    }
    left.remove_prefix(length);
  }
  return line;
}

}  // namespace pickmate
