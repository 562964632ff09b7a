/*
 * Keeps the keyboard ring wholly in emulated memory, where head, tail and bounds are read afresh
 * on each call. Head and tail are offsets from the start of the BIOS data area, and equal ones
 * mean an empty ring. Enqueueing advances the tail and dequeueing the head, both through
 * nextInRing; clearing sets the head to the tail and leaves the old words in place.
 */
#include "keyboard_buffer.h"

#include "bios_data.h"

namespace pickmate::pc {

namespace {

using namespace bios;

std::uint16_t pointer(const PcMemory& memory, std::uint16_t field) { return memory.word(biosData + field); }

// The offset after this one in the ring, back at its start past its end.
std::uint16_t nextInRing(const PcMemory& memory, std::uint16_t offset) {
  // A key word takes two bytes: in the ring at 1Eh to 3Dh, 3Ch + 2 reaches the end and gives 1Eh
  // again.
  const std::uint16_t next = offset + 2;
  return next >= pointer(memory, keyboardEnd) ? pointer(memory, keyboardStart) : next;
}

}  // namespace

void resetKeyboardBuffer(PcMemory& memory) {
  memory.setWord(biosData + keyboardHead, keyboardBufferStart);
  memory.setWord(biosData + keyboardTail, keyboardBufferStart);
  memory.setWord(biosData + keyboardStart, keyboardBufferStart);
  memory.setWord(biosData + keyboardEnd, keyboardBufferEnd);
}

bool enqueueKey(PcMemory& memory, KeyWord keyWord) {
  const std::uint16_t tail = pointer(memory, keyboardTail);
  const std::uint16_t next = nextInRing(memory, tail);
  // One slot stays unused, since a tail that caught up with the head would read as empty: 16 words
  // hold 15 keys.
  if (next == pointer(memory, keyboardHead)) return false;
  memory.setWord(biosData + tail, keyWord);
  memory.setWord(biosData + keyboardTail, next);
  return true;
}

std::optional<KeyWord> dequeueKey(PcMemory& memory) {
  const std::optional<KeyWord> key = peekKey(memory);
  if (key) memory.setWord(biosData + keyboardHead, nextInRing(memory, pointer(memory, keyboardHead)));
  return key;
}

std::optional<KeyWord> peekKey(const PcMemory& memory) {
  const std::uint16_t head = pointer(memory, keyboardHead);
  if (head == pointer(memory, keyboardTail)) return std::nullopt;
  return memory.word(biosData + head);
}

std::string keyboardText(const PcMemory& memory) {
  std::string text;
  std::uint16_t at = pointer(memory, keyboardHead);
  const std::uint16_t tail = pointer(memory, keyboardTail);
  const std::uint16_t start = pointer(memory, keyboardStart);
  const std::uint16_t end = pointer(memory, keyboardEnd);
  // A ring the program has bent out of shape is read no further than a ring holds.
  for (int guard = 0; at != tail && guard < 64; ++guard) {
    if (at < start || at >= end) break;
    // The low byte of a key word is the character; the scan code above it is skipped.
    text += static_cast<char>(memory.byte(biosData + at));
    at = nextInRing(memory, at);
  }
  return text;
}

void clearKeyboardBuffer(PcMemory& memory) {
  memory.setWord(biosData + keyboardHead, pointer(memory, keyboardTail));
}

}  // namespace pickmate::pc
