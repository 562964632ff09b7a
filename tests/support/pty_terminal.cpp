/*
 * Runs a real program on a pseudo-terminal and keeps a libvterm emulator in step with what it
 * prints, so that a test can type, wait and look at the screen. Bytes sent go into the master
 * side; readAvailable takes the program's output from there, keeps it raw in output_ and feeds it
 * to the emulator. Nothing reads in the background: pump, waitUntil, settle and waitForExit do it
 * while they wait, and the screen queries show only what has been read so far. child_ is above 0
 * only while there is a process to signal and reap.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pickmate::testing {

// The screen belongs to the terminal, so freeing the terminal is enough.
struct PtyTerminal::Emulator {
  VTerm* terminal = nullptr;
  VTermScreen* screen = nullptr;
  ~Emulator() {
    if (terminal) vterm_free(terminal);
  }
};

// libvterm calls these while it takes in output; user is the PtyTerminal given to
// vterm_screen_set_callbacks, and returning 1 means handled.
struct EmulatorCallbacks {
  static int bell(void* user) {
    ++static_cast<PtyTerminal*>(user)->bells_;
    return 1;
  }
  static int property(VTermProp property, VTermValue* value, void* user) {
    auto* pty = static_cast<PtyTerminal*>(user);
    if (property == VTERM_PROP_CURSORBLINK) pty->cursorBlink_ = value->boolean;
    if (property == VTERM_PROP_CURSORVISIBLE) pty->cursorVisible_ = value->boolean;
    if (property == VTERM_PROP_CURSORSHAPE) pty->cursorShape_ = value->number;
    return 1;
  }
};

namespace {

// Filled by position: the property callback is fourth and the bell fifth.
const VTermScreenCallbacks screenCallbacks = {
    nullptr, nullptr, nullptr, EmulatorCallbacks::property, EmulatorCallbacks::bell, nullptr, nullptr, nullptr};

// The lead byte carries the top bits and each later byte six more: 0x2554 becomes E2 95 94.
void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Never negative, because poll takes a negative timeout as waiting for ever.
int millisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PtyTerminal::PtyTerminal(int rows, int columns) : rows_(rows), columns_(columns), emulator_(new Emulator) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  // Both ends close on exec, so the program holds the terminal only as descriptors 0, 1 and 2.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  emulator_->terminal = vterm_new(rows, columns);
  vterm_set_utf8(emulator_->terminal, 1);
  emulator_->screen = vterm_obtain_screen(emulator_->terminal);
  vterm_screen_set_callbacks(emulator_->screen, &screenCallbacks, this);
  // The reset comes after the callbacks are set, so the cursor properties it establishes reach
  // this object too.
  vterm_screen_reset(emulator_->screen, 1);
}

PtyTerminal::~PtyTerminal() {
  // After waitForExit child_ is -1, and kill with -1 would signal every process the user may
  // signal.
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  close(master_);
  close(slave_);
}

void PtyTerminal::start(const std::string& program, const std::vector<std::string>& environment,
                        const std::filesystem::path& directory, const std::vector<std::string>& programArguments) {
  // The pointers borrow the callers' strings, and the lists are complete before the fork because
  // the child must not allocate.
  std::vector<char*> arguments{const_cast<char*>(program.c_str())};
  for (const std::string& argument : programArguments) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> variables;
  for (const std::string& entry : environment) variables.push_back(const_cast<char*>(entry.c_str()));
  variables.push_back(nullptr);
  std::string where = directory.string();
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    // Only async-signal-safe calls between fork and exec.
    setsid();
    // This needs the setsid before it: only a session leader without a terminal can take one as
    // its controlling terminal.
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    // Status 126 means the directory could not be entered, 127 that the program could not be run.
    // _exit skips the exit handlers and buffers copied from the test process.
    if (chdir(where.c_str()) != 0) _exit(126);
    execve(program.c_str(), arguments.data(), variables.data());
    _exit(127);
  }
}

void PtyTerminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written <= 0) throw std::runtime_error("cannot write to the pty");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtyTerminal::emulate(std::string_view bytes) {
  vterm_input_write(emulator_->terminal, bytes.data(), bytes.size());
}

// Waits for the first bytes and then makes a single read of at most 8192; a timeout simply leaves
// everything as it was.
void PtyTerminal::readAvailable(int timeoutMilliseconds) {
  pollfd readable{master_, POLLIN, 0};
  if (poll(&readable, 1, timeoutMilliseconds) <= 0 || !(readable.revents & POLLIN)) return;
  char bytes[8192];
  ssize_t count = read(master_, bytes, sizeof bytes);
  if (count <= 0) return;
  output_.append(bytes, static_cast<std::size_t>(count));
  emulate(std::string_view(bytes, static_cast<std::size_t>(count)));
}

void PtyTerminal::pump(std::chrono::milliseconds time) {
  auto deadline = std::chrono::steady_clock::now() + time;
  // The body runs first, so even a time of 0 picks up output that is already there.
  do readAvailable(millisecondsLeft(deadline));
  while (millisecondsLeft(deadline) > 0);
}

bool PtyTerminal::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (millisecondsLeft(deadline) == 0) return false;
    // Slices of at most 50 ms let a condition that no output announces, such as a stopped process,
    // be seen soon.
    readAvailable(std::min(millisecondsLeft(deadline), 50));
  }
  return true;
}

bool PtyTerminal::waitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
  return waitUntil([&] { return screenText().find(utf8) != std::string::npos; }, timeout);
}

// Silence alone is not enough: a program still computing or waiting for the disk may yet print.
// The deadline is looked at only after a whole quiet period, so the wait can overrun by about that
// much.
void PtyTerminal::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::size_t before = output_.size();
    pump(quiet);
    if ((output_.size() == before && !running()) || millisecondsLeft(deadline) == 0) return;
  }
}

void PtyTerminal::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) throw std::runtime_error("cannot resize the pty");
  rows_ = rows;
  columns_ = columns;
  // What the program redraws on the size change stays in the pty until the next read, when the
  // emulator already has the new size.
  vterm_set_size(emulator_->terminal, rows, columns);
}

char PtyTerminal::state() const {
  if (child_ <= 0) return 0;
  std::ifstream stat("/proc/" + std::to_string(child_) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The state follows the command name, which is in parentheses and may hold blanks.
  std::size_t close = all.rfind(')');
  // In "4242 (sh) S 1" the state is two places after the last parenthesis. 0 means no child or no
  // readable entry.
  return close != std::string::npos && close + 2 < all.size() ? all[close + 2] : 0;
}

bool PtyTerminal::stopped() const { return state() == 'T'; }

// Runnable (waiting for a processor counts) or in the middle of a disk wait.
bool PtyTerminal::running() const {
  const char now = state();
  return now == 'R' || now == 'D';
}

bool PtyTerminal::waitForStop(std::chrono::milliseconds timeout) {
  return waitUntil([this] { return stopped(); }, timeout);
}

std::optional<int> PtyTerminal::waitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    pid_t ended = waitpid(child_, &status, WNOHANG);
    if (ended == child_) {
      endSeen_ = std::chrono::steady_clock::now();
      break;
    }
    if (millisecondsLeft(deadline) == 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
      child_ = -1;
      return std::nullopt;
    }
    // Reading goes on during the wait, as a program blocked on a full pty could never end.
    readAvailable(std::min(millisecondsLeft(deadline), 5));
  }
  // Cleared before settle, so the reaped process is neither looked up nor signalled again.
  child_ = -1;
  settle(50ms, 1s);  // what the program wrote just before it ended
  // An end by a signal gives the same empty result as the timeout.
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

PtyCell PtyTerminal::cell(int row, int column) const {
  VTermScreenCell raw{};
  // Rows and columns count from 1 here and from 0 in libvterm.
  vterm_screen_get_cell(emulator_->screen, VTermPos{row - 1, column - 1}, &raw);
  PtyCell cell;
  // A cell can hold a base character and its combining marks; one never written holds none and
  // reads as a blank.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) appendUtf8(cell.text, raw.chars[i]);
  if (cell.text.empty()) cell.text.push_back(' ');
  if (VTERM_COLOR_IS_INDEXED(&raw.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&raw.fg)) cell.foregroundIndex = raw.fg.indexed.idx;
  if (VTERM_COLOR_IS_INDEXED(&raw.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&raw.bg)) cell.backgroundIndex = raw.bg.indexed.idx;
  cell.defaultColours = VTERM_COLOR_IS_DEFAULT_FG(&raw.fg) && VTERM_COLOR_IS_DEFAULT_BG(&raw.bg);
  // Converting overwrites the colour in place, so the index and default checks have to come before
  // it.
  vterm_screen_convert_color_to_rgb(emulator_->screen, &raw.fg);
  vterm_screen_convert_color_to_rgb(emulator_->screen, &raw.bg);
  cell.foreground = Rgb{raw.fg.rgb.red, raw.fg.rgb.green, raw.fg.rgb.blue};
  cell.background = Rgb{raw.bg.rgb.red, raw.bg.rgb.green, raw.bg.rgb.blue};
  cell.blink = raw.attrs.blink;
  cell.bold = raw.attrs.bold;
  cell.underline = raw.attrs.underline != 0;
  cell.reverse = raw.attrs.reverse;
  return cell;
}

// Blanks at the end are dropped whatever their colours, so a painted but empty row reads as an
// empty string.
std::string PtyTerminal::row(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) text += cell(row, column).text;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string PtyTerminal::screenText() const {
  std::string text;
  for (int r = 1; r <= rows_; ++r) text += row(r) + (r < rows_ ? "\n" : "");
  return text;
}

int PtyTerminal::cursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(emulator_->terminal), &position);
  return position.row + 1;
}

int PtyTerminal::cursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(emulator_->terminal), &position);
  return position.col + 1;
}

termios PtyTerminal::settings() const {
  termios now{};
  // The slave end kept open here is the program's own terminal, so this shows the modes the
  // program has set.
  if (tcgetattr(slave_, &now) != 0) throw std::runtime_error("tcgetattr failed");
  return now;
}

}  // namespace pickmate::testing
