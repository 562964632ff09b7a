// pickmate run [LETTER]: the built menu, in DOSBox.
#include <cstdlib>
#include <filesystem>

#include "builder_launch.h"
#include "chosen_menu_system.h"
#include "command.h"
#include "command_messages.h"
#include "command_status.h"
#include "definition_operand.h"
#include "dosbox_run.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "program_launch.h"
#include "text.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;

// Declared ahead because runCommand stores its address, while the body further down passes
// runCommand on for its usage refusals.
int performRun(const CommandArguments& arguments);

}  // namespace

// A const object at namespace scope has internal linkage by default; this extern declaration gives
// runCommand external linkage, so other source files can refer to it.
extern const Command runCommand;
const Command runCommand{
    "run",
    "[LETTER]",
    "start the built menu in DOSBox, with this directory as C:",
    "Starts DOSBox with the current directory as drive C: and the built menu\n"
    "program of menu system LETTER started in it. Without a letter, the menu\n"
    "system that PFIX names, else the one definition in the directory; a\n"
    "definition's path in the letter's place names the system and its folder.\n"
    "The definition is checked first, as pickmate check does: when a build of\n"
    "it would count an error, the errors are listed and no menu is started,\n"
    "however new its menu program. When the definition is newer than the menu\n"
    "program, it is built first, as pickmate build does.\n",
    {},
    1,
    performRun,
    "Exit status: that of DOSBox once it has started, or of builder when the\n"
    "check or the build made first counts an error; 1 when pickmate says why it\n"
    "cannot go on, 2 for a usage error or a failure.\n"};

namespace {

// Without a display DOSBox falls back to drawing in the terminal it was
// started from, and through a pipe it never ends. SDL_VIDEODRIVER set by the
// user names a driver on purpose (dummy, a frame buffer), so it is trusted.
bool displayForDosBox() {
  // A variable that is set but empty counts as unset; one non-empty value among the three is
  // enough.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Each step either yields what the next one needs or ends the command with an exit status. The two
// lookups report theirs through status, the refusals and the build return it in an optional that
// is empty when the run may go on.
int performRun(const CommandArguments& arguments) {
  int status = doneStatus;
  // This comes first because it may change the current directory: office/@CMENU.PCL leaves the
  // operand C and enters office, and the later steps work from there.
  auto meant = operandsOfDefinition(runCommand, arguments, status);
  if (!meant) return status;
  auto prefix = chosenMenuSystem(runCommand, meant->operands, meant->folderAsGiven, status);
  if (!prefix) return status;
  if (auto failing = refuseFailingBuild(*prefix, meant->folderAsGiven, "the menu is not started", meant->namedByPath)) {
    return *failing;
  }
  if (auto built = buildWhenStale(*prefix, meant->folderAsGiven, meant->namedByPath)) return *built;
  // Asked after the build, so that it judges the folder as the build left it.
  if (auto unbuilt = refuseUnbuilt(*prefix, meant->folderAsGiven)) return *unbuilt;
  // The display is looked for only once the menu is built, so the preview and shot commands
  // suggested here have a menu program to show.
  if (!displayForDosBox()) {
    // The prefix is "@" and a letter, so "@C" gives "C", the form the suggested commands take.
    const std::string letter = prefix->substr(1);
    return refuse("DOSBox needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set: " +
                  suggested(meant->folderAsGiven, "preview " + letter) + " shows the menu in this terminal, " +
                  suggested(meant->folderAsGiven, "shot " + letter + " -o menu.png") + " as a picture");
  }
  auto dosbox = findOnPath("dosbox");
  if (!dosbox)
    return refuse("DOSBox is needed to run the menu, and there is no 'dosbox' on PATH (Debian: apt install dosbox)");
  std::error_code error;
  // Read after any change of folder above, since this path becomes drive C:.
  fs::path here = fs::current_path(error);
  if (error) return refuse("cannot tell the current directory: " + error.message());
  // The prefix becomes both the value of PFIX and the start of the program's name, so "@c" is
  // passed as "@C" and "@CMENU" is called.
  return runMenuInDosBox(*dosbox, here, upperCase(*prefix));
}

}  // namespace

}  // namespace pickmate
