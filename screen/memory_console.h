// An 80x25 console held in memory, for tests and for a build run without a
// screen (builder --batch), which asks nothing: keys come from a queue that the
// test fills, the screen can be read cell by cell, beeps are counted. When
// the program waits for a key and the queue is empty, the wait ends the
// program as Ctrl-Break would, so a test never hangs.
#pragma once

#include <deque>

#include "screen_console.h"

namespace pickmate {

class MemoryConsole : public ScreenConsole {
 public:
  // Each element is one key press, as the PC's keyboard gives it.
  void pressKeys(std::initializer_list<KeyWord> keys);
  void pressKey(KeyWord key) { keys_.push_back(key); }
  // Every character of the text as the key press that types it.
  void type(const Text& characters);
  void requestBreak() { breakRequested_ = true; }

  bool keyAvailable() override { return !keys_.empty(); }
  std::optional<KeyWord> readKey() override;
  void beep() override { ++beeps_; }
  void sleepUntilKeyAvailable() override;
  void restore() override { restored_ = true; }

  int beeps() const { return beeps_; }
  bool restored() const { return restored_; }
  std::size_t keysLeft() const { return keys_.size(); }
  // Rows of the screen as text, trailing blanks removed, for readable test failures.
  Text rowTrimmed(int row) const;

 protected:
  bool breakRequested() override { return breakRequested_; }

 private:
  std::deque<KeyWord> keys_;
  int beeps_ = 0;
  bool breakRequested_ = false;
  bool restored_ = false;
};

}  // namespace pickmate
