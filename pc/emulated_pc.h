// The emulated PC that runs a DOS program, as its users see it: a machine
// (memory and CPU) with a keyboard, a video card, a clock, a mouse and drive
// C: around it, and the BIOS, DOS and mouse driver functions answered from
// service_table.h. The program runs until it waits for a key that nobody has
// typed, ends, or calls for something this PC does not have, which stops the
// run with a reason rather than giving a wrong answer.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock.h"
#include "dos_files.h"
#include "dos_kernel.h"
#include "folder_reader.h"
#include "keyboard.h"
#include "machine.h"
#include "mouse_driver.h"
#include "service_table.h"
#include "video.h"

namespace pickmate::pc {

// How much a program may do before it is stopped, in instructions' worth of
// work (see Machine::work).
struct InstructionBudget {
  // From one key wait to the next: a key handed over, a wait for one that
  // finds none, a HLT.
  std::uint64_t perKeyWait = 50'000'000;
  // From the moment keys are typed until the program waits with all of them
  // read: the whole of a shot's keys, or what the preview gave at once.
  std::uint64_t perStep = 200'000'000;
};

// A slice of a run: about two milliseconds of the host's time, at the
// emulator's speed, before the caller has its turn again.
inline constexpr std::uint64_t sliceWork = 20'000;

struct PcSetup {
  std::string programName;       // its DOS name on drive C:, "@CMENU.COM"
  std::string commandTail;       // what follows the name on the command line
  bool monochrome = false;       // a Hercules card in mode 7 instead of a VGA in mode 3
  bool mouse = false;            // a mouse driver behind INT 33h
  std::uint32_t ticks = 0;       // BIOS ticks since midnight at the start
  // 40:F0..40:FF, which programs keep across runs (a PC keeps it until reset).
  std::array<std::uint8_t, 16> interApplicationArea{};
  InstructionBudget budget;
};

class EmulatedPc : private MachineServices {
 public:
  // Drive C: is the reader's folder. Throws std::runtime_error naming the
  // program when it cannot be loaded.
  EmulatedPc(std::unique_ptr<FolderReader> driveC, const PcSetup& setup);
  EmulatedPc(const EmulatedPc&) = delete;
  EmulatedPc& operator=(const EmulatedPc&) = delete;

  // Loads a program afresh, as the command processor starts one: the BIOS
  // state, the screen and 40:F0 stay as the last program left them, and the
  // budgets go on from its last key wait: a batch file that starts programs
  // in a loop without waiting meets them as a loop in one program would.
  void startProgram(const std::string& dosName, const std::string& commandTail);
  // Runs the program until it waits with nothing to give it, ends or is
  // stopped, a budget used up stopping it too.
  ProgramState run();
  // The same, but back with `running` once the slice's work is done (or a
  // few milliseconds have passed in the services), so that the caller can
  // act on a signal or a key between slices; the next call goes on.
  ProgramState runSlice(std::uint64_t work = sliceWork);

  // Work the command processor did on the host between programs (a batch
  // file's lines), charged to the program's budgets; the reason, naming
  // where, once one is used up.
  std::optional<std::string> chargeCommandWork(std::uint64_t units, const std::string& where);
  // The program, or the command processor between programs, waits for a key.
  void noteKeyWait();

  Keyboard& keyboard() { return keyboard_; }
  const Keyboard& keyboard() const { return keyboard_; }
  Video& video() { return video_; }
  const Video& video() const { return video_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  MouseDriver& mouse() { return mouse_; }
  DosFiles& files() { return files_; }
  const DosFiles& files() const { return files_; }
  // The program's state, exit code and stop reason, and what it cost.
  const Machine& machine() const { return machine_; }
  const PcSetup& setup() const { return setup_; }
  // The bytes of the program file as they were loaded; the program's copy
  // in memory is its own to change as it runs.
  const std::vector<std::uint8_t>& loadedProgram() const { return loadedProgram_; }

  std::array<std::uint8_t, 16> interApplicationArea() const;

 private:
  void answerInterrupt(std::uint8_t number, Registers& registers) override;
  bool answersInterrupt(std::uint8_t number, std::uint16_t vectorSegment, std::uint16_t vectorOffset,
                        std::uint16_t callerSegment) const override;
  bool writePort(std::uint16_t port, std::uint8_t value) override;
  void powerOn();
  void restartBudgets();
  // The stop reason of a budget the program has used up, if it has.
  std::optional<std::string> budgetUsedUp() const { return budgetUsedUp(machine_.whereNow()); }
  std::optional<std::string> budgetUsedUp(const std::string& where) const;
  // The most work the program may do before a budget is used up.
  std::uint64_t workLeft() const;

  PcSetup setup_;
  std::unique_ptr<FolderReader> driveC_;
  Machine machine_;
  Keyboard keyboard_;
  Video video_;
  Clock clock_;
  DosKernel dos_;
  DosFiles files_;
  MouseDriver mouse_;
  PcServices services_;
  std::vector<std::uint8_t> loadedProgram_;
  std::uint64_t lastWaitWork_ = 0;  // the work done when the program last waited
  std::uint64_t stepStartWork_ = 0;
  std::chrono::steady_clock::time_point sliceDeadline_;
};

}  // namespace pickmate::pc
