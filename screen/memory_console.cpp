#include "memory_console.h"

#include "failure.h"

namespace pickmate {

void MemoryConsole::pressKeys(std::initializer_list<KeyWord> keys) {
  for (KeyWord pressed : keys) keys_.push_back(pressed);
}

void MemoryConsole::type(const Text& characters) {
  for (char character : characters) keys_.push_back(keyWordOfCharacter(static_cast<unsigned char>(character)));
}

std::optional<KeyWord> MemoryConsole::readKey() {
  if (keys_.empty()) return std::nullopt;
  KeyWord pressed = keys_.front();
  keys_.pop_front();
  return pressed;
}

void MemoryConsole::sleepUntilKeyAvailable() {
  // No more keys will ever come: end like the user's Ctrl-Break instead of waiting forever.
  if (keys_.empty()) throw ProgramEnd{exitStatus::interrupted};
}

Text MemoryConsole::rowTrimmed(int row) const {
  Text text = screen().rowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace pickmate
