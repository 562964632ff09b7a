// Turns the bytes a terminal sends for key presses into the keys a PC
// keyboard would give: one character, or 0 plus the PC scan code. Bytes and
// time are fed separately, so the decision "a lone Esc or the start of a
// sequence" is made from the quiet time the caller reports, not from a clock.
#pragma once

#include <chrono>
#include <deque>
#include <string_view>

#include "text.h"

namespace pickmate {

// A mouse report in the SGR form (CSI < button ; column ; row M or m), which
// a terminal sends once mouse reporting is asked for.
struct MouseReport {
  int row = 0, column = 0;  // 0-based text cell
  int button = 0;           // 0 left, 1 middle, 2 right, 3 none (a move with no button held)
  bool pressed = false;     // false: released
  bool moved = false;       // a move, not a press or release
};

class KeyDecoder {
 public:
  // Terminals send a whole sequence in one burst; a pause this long after ESC means the Esc key itself.
  static constexpr std::chrono::milliseconds escapeTimeout{50};

  void feed(std::string_view bytes);
  // No byte has arrived for this long since the last one.
  void quietFor(std::chrono::milliseconds quiet);
  // No byte will ever arrive again.
  void endOfInput();

  // Bytes of an unfinished sequence wait for more input or for the timeout.
  bool waiting() const { return !pending_.empty(); }
  bool hasKey() const { return !keys_.empty(); }
  // The next decoded key; empty when there is none.
  Text takeKey();
  bool hasMouseReport() const { return !mouseReports_.empty(); }
  MouseReport takeMouseReport();
  // Ctrl-C arrived as a byte (input that is not a terminal): the DOS Ctrl-Break.
  bool breakTyped() const { return breakTyped_; }

 private:
  void feedByte(unsigned char byte);
  void startKey(unsigned char byte);
  void continueEscape(unsigned char byte);
  void continueCsi(unsigned char byte);
  void continueUtf8(unsigned char byte);
  void abandonPending(unsigned char byte);
  void resolvePending();
  void push(Text pressed) { keys_.push_back(std::move(pressed)); }

  bool decodeMouse(std::string_view body, char final);
  std::deque<Text> keys_;
  std::deque<MouseReport> mouseReports_;
  Text pending_;  // ESC..., or the lead bytes of a UTF-8 character
  bool afterCarriageReturn_ = false;
  bool breakTyped_ = false;
};

}  // namespace pickmate
