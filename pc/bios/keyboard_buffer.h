// The BIOS keyboard buffer: a ring of key words (scan code << 8 | character)
// in the BIOS data area, between the start and end offsets kept at 40:80 and
// 40:82, read at the head (40:1A) and filled at the tail (40:1C). The menu
// program reads it through INT 16h; the command processor reads what the
// menu leaves in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "key_word.h"
#include "pc_memory.h"

namespace pickmate::pc {

// The empty ring at 40:1E..40:3D, as the BIOS sets it at power on.
void resetKeyboardBuffer(PcMemory& memory);

// A key word at the tail; false, and the key dropped, when the ring is full.
bool enqueueKey(PcMemory& memory, KeyWord keyWord);
// The key word at the head, taken out of the ring; none when it is empty.
std::optional<KeyWord> dequeueKey(PcMemory& memory);
// The key word at the head, left there; none when it is empty.
std::optional<KeyWord> peekKey(const PcMemory& memory);

// The characters left in the ring, oldest first.
std::string keyboardText(const PcMemory& memory);
// Empties the ring, as the command processor does reading it.
void clearKeyboardBuffer(PcMemory& memory);

}  // namespace pickmate::pc
