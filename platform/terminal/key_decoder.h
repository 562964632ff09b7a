// Turns the bytes a terminal sends for key presses into the keys a PC
// keyboard would give, as key words (key_word.h), and its mouse reports (the
// SGR form, CSI < button ; column ; row M or m, which a terminal sends once
// mouse reports are asked for) into mouse reports. Bytes and time are fed
// separately, so the decision "a lone Esc or the start of a sequence" is
// made from the quiet time the caller reports, not from a clock.
#pragma once

#include <chrono>
#include <deque>
#include <string_view>

#include "key_word.h"
#include "mouse_report.h"
#include "text.h"

namespace pickmate {

// What a Ctrl-C byte is: the Ctrl-Break of input that is not a terminal, or,
// for a keyboard that passes it on as the PC's does, the key Ctrl-C.
enum class ControlC { breaks, isKey };

class KeyDecoder {
 public:
  explicit KeyDecoder(ControlC controlC = ControlC::breaks) : controlC_(controlC) {}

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
  // The next decoded key; call only when hasKey().
  KeyWord takeKey();
  bool hasMouseReport() const { return !mouseReports_.empty(); }
  MouseReport takeMouseReport();
  // Ctrl-C arrived as a byte that breaks (input that is not a terminal): the DOS Ctrl-Break.
  bool breakTyped() const { return breakTyped_; }

 private:
  void feedByte(unsigned char byte);
  void startKey(unsigned char byte);
  void continueEscape(unsigned char byte);
  void continueCsi(unsigned char byte);
  void continueUtf8(unsigned char byte);
  void abandonPending(unsigned char byte);
  void resolvePending();
  void push(KeyWord pressed) { keys_.push_back(pressed); }

  bool decodeMouse(std::string_view body, char final);
  ControlC controlC_;
  std::deque<KeyWord> keys_;
  std::deque<MouseReport> mouseReports_;
  Text pending_;  // ESC..., or the lead bytes of a UTF-8 character
  bool afterCarriageReturn_ = false;
  bool breakTyped_ = false;
};

}  // namespace pickmate
