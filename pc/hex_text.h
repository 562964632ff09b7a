// Numbers as the PC's own messages write them: upper-case hex, a fixed
// number of digits, and an address as segment:offset ("0800:0123").
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pickmate::pc {

inline std::string hexText(unsigned value, int digits) {
  char text[12];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

inline std::string addressText(std::uint16_t segment, std::uint16_t offset) {
  return hexText(segment, 4) + ":" + hexText(offset, 4);
}

}  // namespace pickmate::pc
