// A real pseudo-terminal of 80x25 (or any size) read by libvterm, the way a
// user's terminal emulator would read it: tests start a program on it, type
// bytes, wait until a text shows, and read the cells, colours, bells,
// cursor and terminal settings. Every wait is bounded, so a program that
// hangs fails its test instead of hanging the suite.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pickmate::testing {

using namespace std::chrono_literals;

// A wait ends at its event; this deadline only turns a hang into a failure,
// so it leaves room for a sanitizer build on a busy machine.
inline constexpr std::chrono::milliseconds ptyTimeout = 60s;

struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

struct PtyCell {
  std::string text;  // UTF-8; a blank for an empty cell
  Rgb foreground, background;
  std::optional<int> foregroundIndex, backgroundIndex;  // set when given as an indexed (ANSI) colour
  bool blink = false;
  bool bold = false, underline = false, reverse = false;
  bool defaultColours = false;  // the terminal's own colours, as after SGR 0
};

class PtyTerminal {
 public:
  explicit PtyTerminal(int rows = 25, int columns = 80);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Runs the program with exactly this environment ("NAME=value") in that
  // directory, the pty as its controlling terminal and its standard streams.
  void start(const std::string& program, const std::vector<std::string>& environment,
             const std::filesystem::path& directory, const std::vector<std::string>& arguments = {});
  void send(std::string_view bytes);

  // Reads output until the text appears anywhere on the screen; false after the timeout.
  bool waitForText(std::string_view utf8, std::chrono::milliseconds timeout = ptyTimeout);
  bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = ptyTimeout);
  // Reads output until none has come for the quiet time while the program
  // was not running (it waits, or it ended), at most the timeout: a program
  // held off the processor by a busy machine is not taken for done.
  void settle(std::chrono::milliseconds quiet = 200ms, std::chrono::milliseconds timeout = ptyTimeout);
  // Reads whatever arrives within the time.
  void pump(std::chrono::milliseconds time);

  // A new size for the pty and the emulator; the kernel sends the program SIGWINCH.
  void resize(int rows, int columns);
  // Reads output until the program is stopped (job control); false after the timeout.
  bool waitForStop(std::chrono::milliseconds timeout = ptyTimeout);
  bool stopped() const;
  bool running() const;

  // The exit status; empty when the program did not end in time (it is then
  // killed) or was ended by a signal.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = ptyTimeout);
  // When waitForExit saw the end (within 5 ms of it), for a figure a test records.
  std::chrono::steady_clock::time_point endSeen() const { return endSeen_; }
  pid_t pid() const { return child_; }

  // 1-based rows and columns.
  std::string row(int row) const;  // trailing blanks removed
  std::string screenText() const;  // every row, joined by "\n"
  PtyCell cell(int row, int column) const;
  int cursorRow() const;
  int cursorColumn() const;
  int bells() const { return bells_; }
  bool cursorBlinking() const { return cursorBlink_; }
  int cursorShape() const { return cursorShape_; }  // VTERM_PROP_CURSORSHAPE_*: 1 block, 2 underline
  bool cursorVisible() const { return cursorVisible_; }
  const std::string& output() const { return output_; }  // every byte the program wrote

  // The pty's settings now (also after the program has ended).
  termios settings() const;
  // Feeds bytes straight into the emulator, as if a later program printed them.
  void emulate(std::string_view bytes);
  // The program side of the pty, for a console driven inside the test process.
  int programSide() const { return slave_; }

  struct Emulator;

 private:
  void readAvailable(int timeoutMilliseconds);
  char state() const;  // as /proc shows it: R, S, D, T, Z; 0 without a program

  int rows_, columns_;
  int master_ = -1, slave_ = -1;
  pid_t child_ = -1;
  std::unique_ptr<Emulator> emulator_;
  std::string output_;
  int bells_ = 0;
  bool cursorBlink_ = true, cursorVisible_ = true;
  int cursorShape_ = 1;
  std::chrono::steady_clock::time_point endSeen_;
  friend struct EmulatorCallbacks;
};

}  // namespace pickmate::testing
