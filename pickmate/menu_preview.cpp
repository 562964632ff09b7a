#include "menu_preview.h"

#include <ctime>

#include "clock.h"
#include "command_messages.h"
#include "command_status.h"
#include "confined_folder_reader.h"
#include "menu_position.h"

namespace pickmate {

using namespace std::chrono_literals;

const Text MenuPreview::exitHint = "Ctrl-] ends the preview";

std::uint32_t MenuPreview::ticksNow() { return pc::ticksAtLocalTime(std::time(nullptr)); }

namespace {

const std::string endedAtPrompt = "\r\nThe batch file ended at the DOS prompt: a key ends the preview.";

}  // namespace

MenuPreview::MenuPreview(ScreenDisplay& display, std::unique_ptr<pc::EmulatedPc> pc, std::string menuProgram)
    : display_(display),
      pc_(std::move(pc)),
      menuProgram_(std::move(menuProgram)),
      shell_(pc_->setup().programName) {}

int MenuPreview::run() {
  display_.followMouse(pc_->setup().mouse);
  display_.showNote(NoteRow::first, exitHint);
  exitHintShown_ = true;
  exitHintUntil_ = std::chrono::steady_clock::now() + exitHintTime;
  for (;;) {
    pc_->clock().setTicks(ticksNow());
    const pc::ProgramState state = shell_.runSlice(*pc_);
    if (exitHintShown_ && exitHintLeft() == 0ms) dropExitHint();
    if (state == pc::ProgramState::running) {
      betweenSlices();
      continue;
    }
    runningSince_.reset();
    show();
    if (state == pc::ProgramState::stopped) return stopped();
    if (state == pc::ProgramState::exited) return endAtPrompt();
    // Here the menu has taken every key given, and a new build takes its place.
    const bool following = rebuild_ && shell_.program() == menuProgram_ + ".COM";
    if (following && takeNewBuild()) continue;
    // The wait ends with the user's input, a save or the build's output and
    // end (each woken at once), or the second at which the PC's clock goes
    // on, for the time the menu shows and its blanker.
    const std::vector<int> alsoWake = following ? rebuild_->wakeDescriptors() : std::vector<int>();
    passInput(exitHintShown_ ? std::min<std::chrono::milliseconds>(1s, exitHintLeft()) : 1s, alsoWake);
  }
}

void MenuPreview::betweenSlices() {
  // A program that never waits is shown a frame at a time, and whatever the
  // user does (the exit key, a signal) is taken at once, not at its next wait.
  // One that draws and then waits, as a menu does, is shown only once it waits:
  // never half drawn.
  const auto now = std::chrono::steady_clock::now();
  if (!runningSince_) {
    runningSince_ = now;
    nextFrame_ = now + firstFrameAfter;
  }
  if (now >= nextFrame_) {
    show();
    nextFrame_ = now + frameTime;
  }
  passInput(0ms);
}

void MenuPreview::followDefinition(std::unique_ptr<DefinitionRebuild> rebuild) { rebuild_ = std::move(rebuild); }

bool MenuPreview::takeNewBuild() {
  const std::optional<Rebuild> rebuilt = rebuild_->afterSave();
  if (!rebuilt) return false;
  if (!rebuilt->good) {
    display_.showNote(NoteRow::last, rebuilt->firstError);
    return false;
  }
  display_.showNote(NoteRow::last, Text());
  pc::PcSetup setup = pc_->setup();
  setup.interApplicationArea = pc_->interApplicationArea();
  setup.commandTail.clear();
  // The program waits in the menu here, so where the user is can be read;
  // a menu program of another template starts at its main menu.
  if (const auto position = pc::menuPositionOf(*pc_)) setup = pc::setupAtPosition(setup, *position);
  auto next = std::make_unique<pc::EmulatedPc>(std::make_unique<ConfinedFolderReader>("."), setup);
  // What the batch files changed on drive C: stays for the rest of the preview.
  next->files().overlay() = pc_->files().overlay();
  pc_ = std::move(next);
  bellsRung_ = 0;
  return true;
}

void MenuPreview::show() {
  const pc::Video& video = pc_->video();
  // However many bells came since the last look, one is rung.
  if (video.bells() != bellsRung_) display_.ringBell();
  bellsRung_ = video.bells();
  display_.show(video.screen(), ScreenState{video.cursorRow(), video.cursorColumn(), !video.cursorHidden(),
                                            video.blinkEnabled()});
}

void MenuPreview::passInput(std::chrono::milliseconds wait, std::span<const int> alsoWake) {
  auto input = display_.waitForInput(wait, alsoWake);
  if (!input) return;
  // Everything that came at once goes to the PC before it runs again.
  for (; input; input = display_.waitForInput(0ms)) handOver(*input);
}

void MenuPreview::handOver(const UserInput& input) {
  if (exitHintShown_) dropExitHint();
  if (const KeyWord* key = std::get_if<KeyWord>(&input)) {
    pc_->keyboard().typeKey(*key);
    return;
  }
  const MouseReport& report = std::get<MouseReport>(input);
  int buttons = mouseButtons_;
  const int bit = report.button == 0 ? 1 : report.button == 2 ? 2 : 0;
  if (!report.moved && bit) buttons = report.pressed ? (buttons | bit) : (buttons & ~bit);
  mouseButtons_ = buttons;
  pc_->mouse().move(report.row, report.column, buttons);
}

void MenuPreview::waitForKey() {
  show();
  for (;;) {
    auto input = display_.waitForInput(1s);
    if (input && std::holds_alternative<KeyWord>(*input)) return;
  }
}

int MenuPreview::endAtPrompt() {
  if (exitHintShown_) dropExitHint();
  // A menu left with Esc ends the preview; batch files that showed
  // something after it (or never started it again) say so first.
  if (!shell_.changedScreen()) return doneStatus;
  for (char c : endedAtPrompt) pc_->video().teletype(static_cast<std::uint8_t>(c));
  waitForKey();
  return doneStatus;
}

void MenuPreview::dropExitHint() {
  display_.showNote(NoteRow::first, Text());
  exitHintShown_ = false;
}

std::chrono::milliseconds MenuPreview::exitHintLeft() const {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(exitHintUntil_ - std::chrono::steady_clock::now());
  return left > 0ms ? left : 0ms;
}

int MenuPreview::stopped() {
  display_.close();
  return fail(shell_.stopMessage(*pc_, menuProgram_ + ".COM"));
}

}  // namespace pickmate
