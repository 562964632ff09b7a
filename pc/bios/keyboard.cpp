/*
 * Hands typed keys to the BIOS buffer one at a time and measures what the program spends on each.
 * The INT 16h calls and takeKey all go through keyInBuffer, which moves a pending key over only
 * when the ring is empty and then opens its cost entry. noteWait closes that entry with the
 * difference between the machine's counters now and at the start.
 */
#include "keyboard.h"

#include "keyboard_buffer.h"

namespace pickmate::pc {

std::string Keyboard::bufferText() const { return keyboardText(machine_.memory()); }

void Keyboard::clearBuffer() { clearKeyboardBuffer(machine_.memory()); }

std::optional<KeyWord> Keyboard::takeKey() {
  if (!keyInBuffer()) return std::nullopt;
  return dequeueKey(machine_.memory());
}

void Keyboard::noteWait() {
  if (!keyCostOpen_) return;
  keyCosts_.back().instructions = machine_.instructions() - costStartInstructions_;
  keyCosts_.back().videoWrites = machine_.videoWrites() - costStartVideoWrites_;
  keyCostOpen_ = false;
}

bool Keyboard::keyInBuffer() {
  if (peekKey(machine_.memory())) return true;
  // The key leaves the pending queue only once the ring has taken it, so a refused key is kept for
  // the next call.
  if (pendingKeys_.empty() || !enqueueKey(machine_.memory(), pendingKeys_.front())) return false;
  pendingKeys_.pop_front();
  // The key before this one is done when the program asks for the next.
  noteWait();
  keyCosts_.push_back({});
  keyCostOpen_ = true;
  costStartInstructions_ = machine_.instructions();
  costStartVideoWrites_ = machine_.videoWrites();
  lastKeyWork_ = machine_.work();
  return true;
}

void Keyboard::readKey(Registers& registers) {
  if (!keyInBuffer()) {
    machine_.waitAndRetry();
    return;
  }
  registers.ax = *dequeueKey(machine_.memory());
}

void Keyboard::checkKey(Registers& registers) {
  const bool waiting = keyInBuffer();
  registers.setZero(!waiting);
  if (waiting) registers.ax = *peekKey(machine_.memory());
}

}  // namespace pickmate::pc
