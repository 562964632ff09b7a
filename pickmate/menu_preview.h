// The built menu run in the emulated PC and shown on a display, as a user at
// that PC would meet it: keys and the mouse handed to the PC, its clock kept
// to the host's, the screen shown whenever the program waits, and a
// choice's batch file run by the PC's command processor, the programs it
// starts (the menu again among them) in the PC. The display is the seam (screen_display.h): the preview knows
// nothing of the terminal behind it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "command_processor.h"
#include "definition_rebuild.h"
#include "emulated_pc.h"
#include "screen_display.h"

namespace pickmate {

class MenuPreview {
 public:
  // menuProgram is the menu's name without its extension ("@CMENU"), as the batch files call it.
  MenuPreview(ScreenDisplay& display, std::unique_ptr<pc::EmulatedPc> pc, std::string menuProgram);

  // From now on each save of the definition builds it, and a good build's
  // menu comes up where the user was; a build that counts errors leaves the
  // menu as it is and says its first error on the last row until a good one.
  void followDefinition(std::unique_ptr<DefinitionRebuild> rebuild);

  // Until the menu ends at the DOS prompt (0); a menu stopped in the PC is
  // a failure, told after the display is closed. An ending of the display's
  // own (its exit key, a signal) comes as ProgramEnd.
  int run();

  // The PC's clock as the host's shows it now.
  static std::uint32_t ticksNow();

  // The note shown over the first row when the preview starts.
  static const Text exitHint;
  // How long it stands there unless a key or the mouse takes it away first.
  static constexpr std::chrono::seconds exitHintTime{3};
  // While the program runs without waiting: its first frame after this long,
  // then one this often (and at most one bell with each).
  static constexpr std::chrono::milliseconds firstFrameAfter{100};
  static constexpr std::chrono::milliseconds frameTime{40};

 private:
  void show();
  // Between two slices of a program that runs on.
  void betweenSlices();
  // What the user gives within the time, handed to the PC.
  // Hands over what the user did, waiting for it up to the time, or until
  // one of alsoWake is readable.
  void passInput(std::chrono::milliseconds wait, std::span<const int> alsoWake = {});
  void handOver(const UserInput& input);
  void waitForKey();
  // The PC at the DOS prompt with nothing typed: the end of the preview.
  int endAtPrompt();
  void dropExitHint();
  // After a save of the definition: the new build's menu (true), or its error.
  bool takeNewBuild();
  std::chrono::milliseconds exitHintLeft() const;
  int stopped();

  ScreenDisplay& display_;
  std::unique_ptr<pc::EmulatedPc> pc_;
  std::string menuProgram_;
  pc::CommandProcessor shell_;
  std::unique_ptr<DefinitionRebuild> rebuild_;
  std::uint64_t bellsRung_ = 0;
  int mouseButtons_ = 0;
  bool exitHintShown_ = false;
  std::chrono::steady_clock::time_point exitHintUntil_{};
  std::chrono::steady_clock::time_point nextFrame_{};
  std::optional<std::chrono::steady_clock::time_point> runningSince_;  // since the program last waited
};

}  // namespace pickmate
