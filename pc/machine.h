// The emulated PC that runs a DOS program: the CPU is libx86emu, the rest of
// the PC (BIOS data area, DOS, mouse driver) is answered in C++ by the
// services of service_table.h. The program runs until it waits for a key
// that nobody has typed, ends, or calls for something this PC does not have,
// which stops the run with a reason rather than giving a wrong answer.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pc_memory.h"

struct x86emu_s;

namespace pickmate::pc {

inline constexpr int screenColumns = 80;
inline constexpr int screenRows = 25;
inline constexpr std::size_t screenBytes = screenColumns * screenRows * 2;
using ScreenCells = std::array<std::uint8_t, screenBytes>;

struct MachineSetup {
  std::filesystem::path driveC;  // the Linux folder that is C:\ for the program
  std::string programName;       // its DOS name in that folder, "@CMENU.COM"
  std::string commandTail;       // what follows the name on the command line
  bool monochrome = false;       // a Hercules card in mode 7 instead of a VGA in mode 3
  bool mouse = false;            // a mouse driver behind INT 33h
  std::uint32_t ticks = 0;       // BIOS ticks since midnight at the start
  // 40:F0..40:FF, which programs keep across runs (a PC keeps it until reset).
  std::array<std::uint8_t, 16> interApplicationArea{};
};

enum class RunEnd {
  waiting,  // for a key or the next tick, with none to give
  exited,   // through INT 21h function 4Ch or INT 20h
  stopped,  // a call the PC does not answer, or a CPU fault; see stopReason()
};

struct MouseState {
  int x = 0, y = 0;  // in the driver's units: 8 per text cell
  int buttons = 0;   // bit 0 left, bit 1 right
  std::array<int, 2> presses{};
  std::array<std::array<int, 2>, 2> lastPress{};
  int shownLevel = -1;  // the driver's show/hide counter; 0 shows the pointer
};

// What one key cost the program, from handing it over to the next wait.
struct KeyCost {
  std::uint64_t instructions = 0;
  std::uint64_t videoWrites = 0;
};

class Machine {
 public:
  // Throws std::runtime_error when the program cannot be read or is too large.
  explicit Machine(const MachineSetup& setup);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Loads a program afresh, as the command processor starts one: the BIOS
  // state, the screen and 40:F0 stay as the last program left them.
  void startProgram(const std::string& dosName, const std::string& commandTail);
  // Empties the BIOS keyboard buffer, as the command processor does reading it.
  void clearKeyboard();

  // Runs until the program waits with no key to read, ends or is stopped.
  // instructionLimit bounds one call, so a program that loops without
  // waiting stops instead of hanging its caller.
  RunEnd run(std::uint64_t instructionLimit = 50'000'000);

  // A key word (scan code << 8 | character) for the program's next key wait
  // that finds the BIOS buffer empty, the way a typist presses one at a time.
  void typeKey(std::uint16_t keyWord);
  bool keysPending() const { return !pendingKeys_.empty(); }
  // The mouse pointer over text cell (row, column) with these buttons held.
  void moveMouse(int row, int column, int buttons);

  void setTicks(std::uint32_t ticks);
  std::uint32_t ticks() const;

  // The 80x25 cells of the active page at B800 (B000 in mode 7).
  ScreenCells screen() const;
  std::uint8_t videoMode() const;
  // Attribute bit 7 blinks (the BIOS default) rather than brightening the background.
  bool blinkEnabled() const;
  bool cursorHidden() const;
  // The characters left in the BIOS keyboard buffer, oldest first.
  std::string keyboardText() const;
  std::array<std::uint8_t, 16> interApplicationArea() const;

  int exitCode() const { return exitCode_; }
  const std::string& stopReason() const { return stopReason_; }
  int bells() const { return bells_; }
  std::uint64_t instructions() const;
  std::uint64_t videoWrites() const { return memory_.videoWrites(); }
  // One entry per key handed over, filled in at the wait after it.
  const std::vector<KeyCost>& keyCosts() const { return keyCosts_; }
  const MachineSetup& setup() const { return setup_; }

  // --- For the services -------------------------------------------------
  PcMemory& memory() { return memory_; }
  const PcMemory& memory() const { return memory_; }
  MouseState& mouse() { return mouse_; }
  // Stops the run after the current instruction.
  void stop(const std::string& reason);
  void exitProgram(int code);
  // Rewinds to the INT instruction and stops: the call is made again on the
  // next run, when there may be a key for it.
  void waitAndRetry();
  // A pending key into the BIOS buffer if the buffer is empty; true if one is there now.
  bool keyInBuffer();
  std::uint16_t takeKeyFromBuffer();
  std::uint16_t peekKeyInBuffer() const;
  void bell() { ++bells_; }
  void teletype(std::uint8_t character);
  void setVideoMode(std::uint8_t mode);
  // Files the program opens: read-only, from drive C:'s folder.
  int openFile(const std::string& dosName);  // a handle, or -DOS error code
  bool closeFile(int handle);
  int readFile(int handle, std::uint32_t address, std::uint16_t count);  // bytes read, or -1
  bool changeDirectory(const std::string& dosPath);
  // The Linux file a DOS path names on drive C:, if there is one.
  std::filesystem::path hostPath(const std::string& dosPath) const;
  std::uint16_t videoSegment() const;
  // The card's mode-control port (3D8h, or 3B8h on a monochrome card), the
  // only port the PC has: it holds the blink bit. False for any other port.
  bool writePort(std::uint16_t port, std::uint8_t value);
  void setBlink(bool on);

 private:
  void loadProgram();
  void setUpBiosData();
  void noteWait();

  MachineSetup setup_;
  PcMemory memory_;
  x86emu_s* cpu_ = nullptr;
  std::deque<std::uint16_t> pendingKeys_;
  MouseState mouse_;
  std::map<int, std::vector<std::uint8_t>> files_;
  std::map<int, std::size_t> filePositions_;
  std::vector<KeyCost> keyCosts_;
  bool keyCostOpen_ = false;
  std::uint64_t costStartInstructions_ = 0;
  std::uint64_t costStartVideoWrites_ = 0;
  bool stopRequested_ = false;
  bool waiting_ = false;
  RunEnd end_ = RunEnd::waiting;
  int exitCode_ = -1;
  std::string stopReason_;
  int bells_ = 0;
  std::uint8_t modeControl_ = 0;
};

}  // namespace pickmate::pc
