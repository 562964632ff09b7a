// pickmate preview [LETTER]: the built menu run in the emulated PC and shown
// on this terminal (menu_preview.h), keys and mouse passed on, a choice's
// batch file run by the PC's command processor.
#include <stdexcept>

#include "chosen_menu_system.h"
#include "command.h"
#include "command_messages.h"
#include "command_status.h"
#include "confined_folder_reader.h"
#include "emulated_pc.h"
#include "definition_rebuild.h"
#include "failure.h"
#include "install_layout.h"
#include "menu_preview.h"
#include "terminal_display.h"
#include "text.h"

namespace pickmate {

namespace {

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
    "A choice's batch file is run by the PC's command processor as DOS runs it\n"
    "(Echo, Goto, If, Set, Call, Copy ... and the folder's .COM programs, the\n"
    "menu among them), its changes to files kept in memory, never on disk; any\n"
    "other command is shown as not run, with a key to go on. Esc at the main\n"
    "menu ends it as under DOS, and Ctrl-] ends it at any time (the menu never\n"
    "gets that key; Ctrl-C goes to the menu as the PC's Ctrl-C). It needs a\n"
    "terminal for its input and output; 'pickmate shot' makes a picture of the\n"
    "menu without one.\n"
    "With --watch, each save of the definition builds it as 'pickmate build\n"
    "--batch' does and shows the new menu where you were; a build that counts\n"
    "errors leaves the menu as it was and shows its first error on the last row.\n",
    {{"--watch", 'w', "", "build the definition at each save and show the new menu"}},
    1,
    performPreview};

namespace {

// The preview draws on a terminal and reads its keys there: a pipe, a file or
// a terminal that takes no escape sequence cannot show it.
std::optional<int> refuseWithoutTerminal(const StandardTerminal& terminal, const std::string& prefix,
                                         const std::string& folderAsGiven) {
  if (terminal.serves()) return std::nullopt;
  const std::string instead =
      ": " + suggested(folderAsGiven, "shot " + prefix.substr(1) + " -o menu.png") +
      " makes a picture of the menu instead";
  if (!terminal.inputIsTerminal || !terminal.outputIsTerminal) {
    const std::string which = !terminal.inputIsTerminal && !terminal.outputIsTerminal ? "standard input and output are"
                              : !terminal.inputIsTerminal                            ? "standard input is"
                                                                                     : "standard output is";
    return refuse("the preview shows the menu on a terminal and reads its keys there, and " + which +
                  " not a terminal" + instead);
  }
  return refuse("the preview draws the menu with escape sequences, which this terminal (TERM unset or dumb) does not take" +
                instead);
}

int performPreview(const CommandArguments& arguments) {
  int status = doneStatus;
  auto prefix = chosenMenuSystem(previewCommand, arguments.operands, arguments.folderAsGiven, status);
  if (!prefix) return status;
  if (auto unbuilt = refuseUnbuilt(*prefix, arguments.folderAsGiven)) return *unbuilt;
  const StandardTerminal terminal = standardTerminal();
  if (auto refused = refuseWithoutTerminal(terminal, *prefix, arguments.folderAsGiven)) return *refused;
  const std::string menuProgram = upperCase(*prefix) + "MENU";
  try {
    pc::PcSetup setup;
    setup.programName = menuProgram + ".COM";
    setup.mouse = true;
    // Without colour the PC has a monochrome card, and the menu shows its
    // block, frame and status line in reverse video, as it would on one.
    setup.monochrome = !terminal.colour;
    setup.ticks = MenuPreview::ticksNow();
    auto pc = std::make_unique<pc::EmulatedPc>(std::make_unique<ConfinedFolderReader>("."), setup);
    std::unique_ptr<DefinitionRebuild> rebuild;
    if (arguments.given("--watch")) {
      const auto layout = layoutOrComplain();
      if (!layout) return failureStatus;
      rebuild = std::make_unique<DefinitionRebuild>(layout->builder, *prefix);
    }
    TerminalDisplay display;
    try {
      MenuPreview preview(display, std::move(pc), menuProgram);
      if (rebuild) preview.followDefinition(std::move(rebuild));
      status = preview.run();
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
    display.close();
    return status;
  } catch (const std::runtime_error& failure) {
    return fail(failure.what());
  }
}

}  // namespace

}  // namespace pickmate
