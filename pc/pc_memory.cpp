/*
 * Bulk copies, fills and string reads over the emulated memory, each wrapping at the end of the
 * address space. Copies go through copyIn, which splits them where they wrap. Nothing here adds to
 * the video write count, which only the program's own writes change.
 */
#include "pc_memory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace pickmate::pc {

// calloc rather than a vector filled with zeros: the allocator takes a block
// this size straight from the kernel, whose pages read as zero until written.
PcMemory::PcMemory() : bytes_(static_cast<std::uint8_t*>(std::calloc(addressSpace, 1))) {
  // calloc reports failure by a null pointer, which becomes the exception the header promises.
  if (!bytes_) throw std::bad_alloc();
}

void PcMemory::copyIn(std::uint32_t address, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  address %= addressSpace;
  while (done < data.size()) {
    // Five bytes for 0x10FFFE go as two at the end of memory and three from address 0.
    const std::size_t chunk = std::min<std::size_t>(data.size() - done, addressSpace - address);
    std::memcpy(bytes_.get() + address, data.data() + done, chunk);
    done += chunk;
    address = 0;
  }
}

void PcMemory::copyIntoSegment(std::uint16_t segment, std::uint16_t offset, std::span<const std::uint8_t> data) {
  for (std::size_t done = 0; done < data.size();) {
    // At offset 0xFFF0, 0x20 bytes split into 0x10 up to the segment's end and 0x10 from its
    // offset 0.
    const std::size_t chunk = std::min<std::size_t>(data.size() - done, 0x10000 - offset);
    copyIn(linear(segment, offset), data.subspan(done, chunk));
    done += chunk;
    offset = 0;
  }
}

void PcMemory::moveWithin(std::uint32_t target, std::uint32_t source, std::size_t size) {
  // The whole source is read before anything is written, so an overlap cannot spoil bytes still to
  // be moved.
  std::vector<std::uint8_t> moved(size);
  for (std::size_t i = 0; i < size; ++i) moved[i] = byte(static_cast<std::uint32_t>((source + i) % addressSpace));
  copyIn(target, moved);
}

void PcMemory::fill(std::uint32_t address, std::uint8_t value, std::size_t size) {
  address %= addressSpace;
  while (size > 0) {
    const std::size_t chunk = std::min<std::size_t>(size, addressSpace - address);
    std::memset(bytes_.get() + address, value, chunk);
    size -= chunk;
    address = 0;
  }
}

void PcMemory::fillWords(std::uint32_t address, std::uint16_t value, std::size_t count) {
  address %= addressSpace;
  // The size is tested first, as the subtraction would wrap below zero for a larger count. A word
  // at 0x10FFFF fails the second test and takes the slow loop, which puts its high byte at address
  // 0.
  if (2 * count <= addressSpace && address <= addressSpace - 2 * count) {
    std::uint8_t* at = bytes_.get() + address;
    for (std::size_t i = 0; i < count; ++i, at += 2) {
      at[0] = value & 0xFF;
      at[1] = value >> 8;
    }
    return;
  }
  for (std::size_t i = 0; i < count; ++i) setWord(static_cast<std::uint32_t>((address + 2 * i) % addressSpace), value);
}

std::string PcMemory::text(std::uint32_t address, char end) const {
  std::string text;
  for (; text.size() < 0x10000; ++address) {
    const char c = static_cast<char>(byte(address));
    if (c == end) break;
    text += c;
  }
  return text;
}

}  // namespace pickmate::pc
