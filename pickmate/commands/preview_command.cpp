// pickmate preview [LETTER]: the built menu run in the emulated PC and shown
// on this terminal, keys and mouse passed on, a choice's batch file walked.
#include <ctime>
#include <stdexcept>

#include "batch_walk.h"
#include "chosen_menu_system.h"
#include "clock.h"
#include "command.h"
#include "command_messages.h"
#include "command_status.h"
#include "confined_folder_reader.h"
#include "emulated_pc.h"
#include "failure.h"
#include "key_notation.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "screen_view.h"
#include "terminal_console.h"
#include "text.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int performPreview(const CommandArguments& arguments);

}  // namespace

extern const Command previewCommand;
const Command previewCommand{
    "preview",
    "[LETTER]",
    "show the built menu on this terminal, run in an emulated PC",
    "Runs the built menu program of menu system LETTER in an emulated PC, with\n"
    "the current directory as drive C:, and shows its screen on this terminal:\n"
    "keys and the mouse work as under DOS, and so do the clock and the blanker.\n"
    "A choice's batch file is walked line by line: Echo, Cls, Pause, Rem and\n"
    "Echo Off are done, Call @xMENU brings the menu back, and any other command\n"
    "is shown as not run, with a key to go on. Esc at the main menu ends it.\n",
    {},
    1,
    performPreview};

namespace {

// The key word a PC keyboard gives for a key the terminal console read.
std::uint16_t keyWordOf(const Text& key) {
  if (key.size() == 2 && key[0] == '\0') return static_cast<std::uint16_t>(static_cast<unsigned char>(key[1]) << 8);
  const unsigned char c = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
  switch (c) {
    case pickmate::key::enter:
      return 0x1C0D;
    case pickmate::key::escape:
      return 0x011B;
    case pickmate::key::backspace:
      return 0x0E08;
    case '\t':
      return 0x0F09;
    case ' ':
      return 0x3920;
    default:
      if (auto word = pc::keyWordOf(std::string(1, static_cast<char>(c)))) return *word;
      return c;
  }
}

class Preview {
 public:
  Preview(TerminalConsole& console, pc::EmulatedPc& pc, std::string menuProgram)
      : console_(console), pc_(pc), menuProgram_(std::move(menuProgram)) {}

  int run() {
    console_.hideFunctionKeyLine();
    console_.setCursorShape(0x20, 0);
    console_.reportMouse(pc_.setup().mouse);
    for (;;) {
      pc_.clock().setTicks(pc::ticksAtLocalTime(std::time(nullptr)));
      const pc::ProgramState state = pc_.run();
      show();
      if (state == pc::ProgramState::stopped) return stopped();
      if (state == pc::ProgramState::exited) {
        const std::string typed = pc_.keyboard().bufferText();
        pc_.keyboard().clearBuffer();
        if (typed.empty() || !followChoice(typed.substr(0, typed.find('\r')))) return leave();
        continue;
      }
      passInput(1s);
    }
  }

 private:
  void show() {
    const ScreenView screen = pc_.video().screen();
    std::array<ScreenCell, ScreenModel::columns * ScreenModel::rows> shown;
    for (int row = 1; row <= screen.rows(); ++row) {
      for (int column = 1; column <= screen.columns(); ++column) {
        shown[(row - 1) * screen.columns() + column - 1] = screen.cell(row, column);
      }
    }
    console_.showCells(shown);
    for (; bellsRung_ < pc_.video().bells(); ++bellsRung_) console_.beep();
  }

  // Keys and mouse reports that came within the time, handed to the PC.
  void passInput(std::chrono::milliseconds wait) {
    if (!console_.waitForInput(wait)) return;
    while (console_.keyAvailable()) pc_.keyboard().typeKey(keyWordOf(console_.readKey()));
    while (auto report = console_.takeMouseReport()) {
      int buttons = mouseButtons_;
      const int bit = report->button == 0 ? 1 : report->button == 2 ? 2 : 0;
      if (!report->moved && bit) buttons = report->pressed ? (buttons | bit) : (buttons & ~bit);
      mouseButtons_ = buttons;
      pc_.mouse().move(report->row, report->column, buttons);
    }
  }

  void waitForKey() {
    show();
    console_.sleepUntilKeyAvailable();
    console_.readKey();
  }

  // Walks the batch file the menu typed; true when it called the menu again.
  bool followChoice(const std::string& typed) {
    const pc::BatchFileText batch = pc::readBatchFile(pc_.files(), typed);
    if (!batch.bytes) {
      for (char c : batch.problem + "\r\n") pc_.video().teletype(c);
      waitForKey();
      return false;
    }
    const pc::BatchEnd end = pc::walkBatchFile(pc_.video(), *batch.bytes, menuProgram_, [this] { waitForKey(); });
    if (!end.menuCalled) {
      for (char c : std::string("\r\nThe batch file ended at the DOS prompt: a key ends the preview.")) {
        pc_.video().teletype(c);
      }
      waitForKey();
      return false;
    }
    pc_.startProgram(end.program, end.commandTail);
    return true;
  }

  // The emulated PC's screen is not the user's: the shell gets a clear
  // terminal back, with its cursor at the top, not in the middle of DOS text.
  int leave() {
    console_.setColour(7, 0);
    console_.clearScreen();
    return doneStatus;
  }

  int stopped() {
    console_.restore();
    return fail("the menu stopped in the emulated PC: " + pc_.machine().stopReason());
  }

  TerminalConsole& console_;
  pc::EmulatedPc& pc_;
  std::string menuProgram_;
  std::uint64_t bellsRung_ = 0;
  int mouseButtons_ = 0;
};

int performPreview(const CommandArguments& arguments) {
  int status = doneStatus;
  auto prefix = chosenMenuSystem(previewCommand, arguments.operands, status);
  if (!prefix) return status;
  if (auto unbuilt = refuseUnbuilt(*prefix)) return *unbuilt;
  const std::string menuProgram = upperCase(*prefix) + "MENU";
  try {
    pc::PcSetup setup;
    setup.programName = menuProgram + ".COM";
    setup.mouse = true;
    setup.ticks = pc::ticksAtLocalTime(std::time(nullptr));
    pc::EmulatedPc pc(std::make_unique<ConfinedFolderReader>("."), setup);
    TerminalConsole console(SmallTerminal::notice);
    try {
      const int result = Preview(console, pc, menuProgram).run();
      console.restore();
      return result;
    } catch (const ProgramEnd& end) {
      console.restore();
      return end.status;
    }
  } catch (const std::runtime_error& failure) {
    return fail(failure.what());
  }
}

}  // namespace

}  // namespace pickmate
