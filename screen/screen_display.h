// The seam between a screen kept elsewhere (the emulated PC's video memory)
// and the user: the screen shown as it is now, a bell rung, a note of the
// tool's own over a row, and the keys and mouse the user gives. The user's
// terminal implements it (platform/terminal/terminal_display.h); the caller
// sees nothing else of the terminal. Narrow on purpose, as termbox's
// platform layer is: what a second display (a test's, a window's) would
// have to give, and no more.
//
// Every ending that does not come from the caller (the display's exit key;
// SIGINT, SIGTERM, SIGHUP, SIGQUIT) throws ProgramEnd at the next show or
// wait, with status 0 for the exit key and 128 + the signal's number for a
// signal; the caller then closes the display and ends.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <variant>

#include "key_word.h"
#include "mouse_report.h"
#include "screen_view.h"
#include "text.h"

namespace pickmate {

// What the cells alone do not tell of a PC's screen.
struct ScreenState {
  int cursorRow = 1, cursorColumn = 1;  // 1-based, as the screen's cells
  bool cursorShown = false;             // the program shows its cursor (a prompt waits there)
  bool blinks = true;                   // attribute bit 7 blinks; false: it brightens the background
};

// A row the display can write a note of its own on, over the screen.
enum class NoteRow { first, last };

// What the user did: a key, as the PC's keyboard gives it, or the mouse.
using UserInput = std::variant<KeyWord, MouseReport>;

class ScreenDisplay {
 public:
  virtual ~ScreenDisplay() = default;

  // Shows the screen as it is now: only what changed since the last show
  // goes out. The screen must stay readable until the next show, for a
  // redraw the display makes on its own (a resize).
  virtual void show(const ScreenView& screen, const ScreenState& state) = 0;
  // A bell with the next show; however many come before it, one is rung.
  virtual void ringBell() = 0;
  // A line of the tool's own over the row (as "Ctrl-] ends the preview"),
  // until the next note for that row; an empty one gives the row back.
  virtual void showNote(NoteRow row, const Text& note) = 0;
  // Reports the mouse (moves, presses, releases) as input, or no more.
  virtual void followMouse(bool on) = 0;
  // Waits up to the time for the next thing the user did; nothing when the
  // time is up first.
  // alsoWake: the host's descriptors that also end the wait, with nothing,
  // when one becomes readable (a file watched, a program's pipe), so that a
  // wait sleeps until something happens.
  virtual std::optional<UserInput> waitForInput(std::chrono::milliseconds timeout,
                                                std::span<const int> alsoWake = {}) = 0;
  // Gives the terminal back as it was found, its screen cleared, for
  // whatever runs next; safe to call more than once.
  virtual void close() = 0;
};

}  // namespace pickmate
