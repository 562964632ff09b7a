// Where the BIOS keeps its state in segment 40h, as every PC BIOS does.
#pragma once

#include <cstdint>

namespace pickmate::pc::bios {

inline constexpr std::uint32_t biosData = 0x400;
inline constexpr std::uint16_t equipment = 0x10;
inline constexpr std::uint16_t memoryKilobytes = 0x13;
inline constexpr std::uint16_t keyboardHead = 0x1A;
inline constexpr std::uint16_t keyboardTail = 0x1C;
inline constexpr std::uint16_t keyboardBufferStart = 0x1E;
inline constexpr std::uint16_t keyboardBufferEnd = 0x3E;
inline constexpr std::uint16_t videoMode = 0x49;
inline constexpr std::uint16_t columns = 0x4A;
inline constexpr std::uint16_t pageBytes = 0x4C;
inline constexpr std::uint16_t pageOffset = 0x4E;
inline constexpr std::uint16_t cursorPositions = 0x50;  // a word per page: column, row
inline constexpr std::uint16_t cursorShape = 0x60;      // end line, start line
inline constexpr std::uint16_t activePage = 0x62;
inline constexpr std::uint16_t crtcPort = 0x63;
inline constexpr std::uint16_t modeRegister = 0x65;
inline constexpr std::uint16_t ticks = 0x6C;
inline constexpr std::uint16_t keyboardStart = 0x80;
inline constexpr std::uint16_t keyboardEnd = 0x82;
inline constexpr std::uint16_t rowsLessOne = 0x84;
inline constexpr std::uint16_t characterHeight = 0x85;
inline constexpr std::uint16_t interApplication = 0xF0;

inline constexpr std::uint8_t blinkBit = 0x20;  // of the mode register
inline constexpr std::uint8_t colourTextMode = 0x03;
inline constexpr std::uint8_t monoTextMode = 0x07;
inline constexpr std::uint16_t colourSegment = 0xB800;
inline constexpr std::uint16_t monoSegment = 0xB000;

// 18.2 ticks a second: 1,573,040 in a day of 86,400 s.
inline constexpr std::uint32_t ticksPerDay = 0x1800B0;

}  // namespace pickmate::pc::bios
