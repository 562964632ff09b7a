// The command processor of the emulated PC, as DOS's COMMAND.COM runs batch
// files: one reader of the batch file that expands its %-variables
// (batch_context.h), the internal commands each in a function of its own
// (internal_commands.h), Goto as a rewind and a scan for the label, Call as
// a new batch file on a stack, a batch file named without Call as the
// replacement of the one on top, and a program of drive C: run in the PC
// with its exit code as the errorlevel. What the preview cannot run is
// shown as not run, with a key to go on.
//
// It runs in slices, as a program does (EmulatedPc::runSlice), so that the
// caller takes the user's keys, the exit key and signals between them; a
// batch file's lines are work charged to the program's budgets, so that
// ":a" "Goto a" is stopped as a loop in a program is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch_context.h"
#include "dos_environment.h"
#include "emulated_pc.h"

namespace pickmate::pc {

// Texts the PC's screen shows, as DOS words them.
inline const std::string dosPrompt = "C:\\>";
inline const std::string pausePrompt = "Press any key to continue . . .";
inline const std::string notRunPrefix = "not run in the preview: ";

// The most of a batch file the processor reads: far more than any
// choice's batch file holds, and little for the host to keep.
inline constexpr std::size_t largestBatchFile = 1 << 20;
// Batch files called within each other before DOS would run out of memory.
inline constexpr std::size_t deepestCall = 100;
// What a batch file's line costs, in instructions' worth of work.
inline constexpr std::uint64_t batchLineWork = 1000;

class CommandProcessor {
 public:
  // The PC has firstProgram loaded, as when the user started it at the prompt.
  explicit CommandProcessor(std::string firstProgram);

  // Goes to the DOS prompt with this command line typed, instead of
  // running the program the PC has loaded.
  void typeAtPrompt(const std::string& commandLine);

  // A slice of work in the PC: the program's, or lines of the batch files.
  // running: call again; waiting: for a key, the program's or the
  // processor's own; exited: at the DOS prompt with nothing typed;
  // stopped: see stopReason.
  ProgramState runSlice(EmulatedPc& pc);

  // The program that runs in the PC ("@CMENU.COM"), or empty while the
  // processor runs a batch file's line or waits in one.
  const std::string& program() const { return program_; }
  // The processor changed the screen after the last program ended and the
  // last key it waited for: at the prompt, what the batch files left there
  // is worth a look.
  bool changedScreen() const { return changedScreen_; }
  // What stopped and why: "the menu stopped in the emulated PC: ...", or a
  // batch file, or another program by its name.
  std::string stopMessage(const EmulatedPc& pc, const std::string& menuProgram) const;
  const DosEnvironment& environment() const { return environment_; }
  int errorLevel() const { return errorLevel_; }

  // For the internal commands.
  EmulatedPc& pc() { return *pc_; }
  DosEnvironment& environment() { return environment_; }
  // Output to the screen, or into the file a redirection names.
  void write(const std::string& text);
  // A command line of a batch file or the prompt, its variables expanded.
  void runCommand(const std::string& line);
  // The program or batch file a command names, "Call" before it or not.
  void runExternal(const std::string& name, const std::string& tail, bool called);
  // "not run in the preview: " and the command, then a key to go on.
  void showNotRun();
  void clearScreen();
  // Waits for a key, then writes `after`.
  void waitForKey(const std::string& after);
  BatchContext* batchFile() { return stack_.empty() ? nullptr : &stack_.back(); }
  // Every batch file ended, as after a Goto to a label that is not there.
  void endBatchFiles();
  bool echo = true;  // Echo On: each command line is shown after the prompt

 private:
  enum class Mode { program, batch, keyWait, prompt, stopped };

  void runBatchLine(const std::string& raw);
  void startBatchFile(const std::string& dosName, const std::string& typed, const std::string& tail, bool called);
  std::string where() const;
  void writeToScreen(const std::string& text);

  EmulatedPc* pc_ = nullptr;
  Mode mode_ = Mode::program;
  Mode afterKeyMode_ = Mode::batch;
  std::string afterKey_;
  std::string program_;
  std::string typedLine_;  // typed at the prompt, before what the keyboard buffer holds
  std::vector<BatchContext> stack_;
  DosEnvironment environment_;
  int errorLevel_ = 0;
  bool changedScreen_ = false;
  bool commandDone_ = false;  // a command line ran: the blank line after it is due
  std::string command_;                    // the command line running, as the not-run line shows it
  std::optional<std::string> redirected_;  // output of the command running, kept for its file
  std::string stoppedAt_;  // the batch file and line where the processor stopped, "C:@C01.BAT, line 2"
  std::string stopReason_;
};

}  // namespace pickmate::pc
