// The emulated PC that runs a DOS program, as its users see it: a machine
// (memory and CPU) with a keyboard, a video card, a clock, a mouse and drive
// C: around it, and the BIOS, DOS and mouse driver functions answered from
// service_table.h. The program runs until it waits for a key that nobody has
// typed, ends, or calls for something this PC does not have, which stops the
// run with a reason rather than giving a wrong answer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "clock.h"
#include "dos_files.h"
#include "dos_kernel.h"
#include "keyboard.h"
#include "machine.h"
#include "mouse_driver.h"
#include "service_table.h"
#include "video.h"

namespace pickmate::pc {

struct PcSetup {
  std::filesystem::path driveC;  // the Linux folder that is C:\ for the program
  std::string programName;       // its DOS name in that folder, "@CMENU.COM"
  std::string commandTail;       // what follows the name on the command line
  bool monochrome = false;       // a Hercules card in mode 7 instead of a VGA in mode 3
  bool mouse = false;            // a mouse driver behind INT 33h
  std::uint32_t ticks = 0;       // BIOS ticks since midnight at the start
  // 40:F0..40:FF, which programs keep across runs (a PC keeps it until reset).
  std::array<std::uint8_t, 16> interApplicationArea{};
};

class EmulatedPc : private MachineServices {
 public:
  // Throws std::runtime_error when the program cannot be read or is too large.
  explicit EmulatedPc(const PcSetup& setup);
  EmulatedPc(const EmulatedPc&) = delete;
  EmulatedPc& operator=(const EmulatedPc&) = delete;

  // Loads a program afresh, as the command processor starts one: the BIOS
  // state, the screen and 40:F0 stay as the last program left them.
  void startProgram(const std::string& dosName, const std::string& commandTail);
  // Runs the program until it waits with nothing to give it, ends or is
  // stopped; instructionLimit bounds one call.
  ProgramState run(std::uint64_t instructionLimit = 50'000'000);

  Keyboard& keyboard() { return keyboard_; }
  const Keyboard& keyboard() const { return keyboard_; }
  Video& video() { return video_; }
  const Video& video() const { return video_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  MouseDriver& mouse() { return mouse_; }
  const DosFiles& files() const { return files_; }
  // The program's state, exit code and stop reason, and what it cost.
  const Machine& machine() const { return machine_; }
  const PcSetup& setup() const { return setup_; }

  std::array<std::uint8_t, 16> interApplicationArea() const;

 private:
  void answerInterrupt(std::uint8_t number, Registers& registers) override;
  bool writePort(std::uint16_t port, std::uint8_t value) override;
  void powerOn();

  PcSetup setup_;
  Machine machine_;
  Keyboard keyboard_;
  Video video_;
  Clock clock_;
  DosKernel dos_;
  DosFiles files_;
  MouseDriver mouse_;
  PcServices services_;
};

}  // namespace pickmate::pc
