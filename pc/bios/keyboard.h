// The PC's keyboard as the program meets it through INT 16h, and the typist
// at it: keys are typed one at a time, each when the program finds the BIOS
// buffer empty, as a person types at a menu. What each key then cost the
// program is kept, from handing it over to the program's next wait.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "key_word.h"
#include "machine.h"
#include "registers.h"

namespace pickmate::pc {

struct KeyCost {
  std::uint64_t instructions = 0;
  std::uint64_t videoWrites = 0;
};

class Keyboard {
 public:
  explicit Keyboard(Machine& machine) : machine_(machine) {}

  // A key word (scan code << 8 | character) for the program's next key wait
  // that finds the BIOS buffer empty.
  void typeKey(KeyWord keyWord) { pendingKeys_.push_back(keyWord); }
  bool keysPending() const { return !pendingKeys_.empty(); }
  // The characters left in the BIOS buffer, oldest first.
  std::string bufferText() const;
  // Empties the BIOS buffer, as the command processor does reading it.
  void clearBuffer();
  // The next key, as DOS reads one for the command processor (a Pause):
  // from the BIOS buffer, else the next one typed; none when none is there.
  std::optional<KeyWord> takeKey();

  // One entry per key handed over, filled in at the wait after it.
  const std::vector<KeyCost>& keyCosts() const { return keyCosts_; }
  // The program waits again, or has ended: the last key's cost is complete.
  void noteWait();
  // The machine's work when the last key was handed over (0 before any).
  std::uint64_t lastKeyWork() const { return lastKeyWork_; }

  // INT 16h
  void readKey(Registers& registers);
  void checkKey(Registers& registers);

 private:
  // A typed key into the BIOS buffer if it is empty; true if a key is there now.
  bool keyInBuffer();

  Machine& machine_;
  std::deque<KeyWord> pendingKeys_;
  std::vector<KeyCost> keyCosts_;
  bool keyCostOpen_ = false;
  std::uint64_t costStartInstructions_ = 0;
  std::uint64_t costStartVideoWrites_ = 0;
  std::uint64_t lastKeyWork_ = 0;
};

}  // namespace pickmate::pc
