// The emulated PC's memory: one flat megabyte (and the 64 KB past it that a
// real-mode address can reach), with every write to video memory counted,
// since that count is what shows how much of the screen a key redraws.
// Every access is bounded: an address past the end wraps to the start, as
// a byte, a copy or a fill, so no program can reach beyond the megabyte.
// The bytes come zeroed from the kernel, a page at a time as the program
// first touches it: a run that uses a few pages pays for those alone.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace pickmate::pc {

inline constexpr std::uint32_t conventionalEnd = 0xA0000;   // 640 KB
inline constexpr std::uint32_t videoStart = 0xA0000;
inline constexpr std::uint32_t videoEnd = 0xC0000;
inline constexpr std::uint32_t addressSpace = 0x110000;     // FFFF:FFFF + 1

inline constexpr std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) {
  return (std::uint32_t{segment} << 4) + offset;
}

class PcMemory {
 public:
  // Throws std::bad_alloc when the host has no memory for it.
  PcMemory();

  std::uint8_t byte(std::uint32_t address) const {
    return bytes_[address < addressSpace ? address : address % addressSpace];
  }
  std::uint16_t word(std::uint32_t address) const { return byte(address) | (byte(address + 1) << 8); }
  void setByte(std::uint32_t address, std::uint8_t value) { bytes_[address % addressSpace] = value; }
  void setWord(std::uint32_t address, std::uint16_t value) {
    setByte(address, value & 0xFF);
    setByte(address + 1, value >> 8);
  }

  // Bytes into memory from an address on, wrapping at the end of the address space.
  void copyIn(std::uint32_t address, std::span<const std::uint8_t> data);
  void copyIn(std::uint32_t address, const std::string& text) {
    copyIn(address, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // Bytes into a program's buffer at segment:offset, the offset wrapping
  // within its segment as the CPU's string instructions wrap it (FFFF:FFFF,
  // then FFFF:0000), so a copy never leaves the 64 KB the segment reaches.
  void copyIntoSegment(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint8_t> data);
  // Bytes from one place to another, as overlapping as they may be, each wrapping as copyIn does.
  void moveWithin(std::uint32_t target, std::uint32_t source, std::size_t size);
  void fill(std::uint32_t address, std::uint8_t value, std::size_t size);
  // count words of one value from an address on, each wrapping as copyIn does.
  void fillWords(std::uint32_t address, std::uint16_t value, std::size_t count);

  // A look at count bytes that lie whole below the end of the address space.
  template <std::size_t count>
  std::span<const std::uint8_t, count> bytes(std::uint32_t address) const {
    if (address > addressSpace - count) throw std::out_of_range("PcMemory::bytes past the end of memory");
    return std::span<const std::uint8_t, count>(bytes_.get() + address, count);
  }
  // The characters from an address up to the end character (not included),
  // or 64 KB of them at most.
  std::string text(std::uint32_t address, char end) const;

  // A write by the program (not by the services) of 1, 2 or 4 bytes: the
  // emulator's hottest path with the read below, one store where the bytes
  // lie whole below the end.
  template <unsigned size>
  void programWrite(std::uint32_t address, std::uint32_t value) {
    if (address - videoStart < videoEnd - videoStart) ++videoWrites_;
    if (address > addressSpace - size) {
      for (unsigned i = 0; i < size; ++i) setByte(address + i, (value >> (8 * i)) & 0xFF);
      return;
    }
    std::uint8_t* at = bytes_.get() + address;
    for (unsigned i = 0; i < size; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  template <unsigned size>
  std::uint32_t programRead(std::uint32_t address) const {
    std::uint32_t value = 0;
    if (address > addressSpace - size) {
      for (unsigned i = 0; i < size; ++i) value |= std::uint32_t{byte(address + i)} << (8 * i);
      return value;
    }
    const std::uint8_t* at = bytes_.get() + address;
    for (unsigned i = 0; i < size; ++i) value |= std::uint32_t{at[i]} << (8 * i);
    return value;
  }

  // count bytes from address on, for a run of the program's accesses made
  // at once; empty unless they lie whole below the end of the address
  // space and wholly inside or wholly outside video memory.
  std::span<std::uint8_t> programSpan(std::uint32_t address, std::uint32_t count) {
    if (count == 0 || count > addressSpace || address > addressSpace - count) return {};
    const std::uint32_t last = address + count - 1;
    const bool inside = address >= videoStart && last < videoEnd;
    const bool outside = last < videoStart || address >= videoEnd;
    if (!inside && !outside) return {};
    return {bytes_.get() + address, count};
  }
  // writes the program made through a span from programSpan() at address,
  // counted as programWrite() counts each.
  void noteProgramWrites(std::uint32_t address, std::uint64_t writes) {
    if (address - videoStart < videoEnd - videoStart) videoWrites_ += writes;
  }

  std::uint64_t videoWrites() const { return videoWrites_; }

 private:
  struct Release {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<std::uint8_t[], Release> bytes_;
  std::uint64_t videoWrites_ = 0;
};

}  // namespace pickmate::pc
