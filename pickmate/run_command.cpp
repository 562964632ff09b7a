// pickmate run [LETTER]: the built menu, in DOSBox.
#include <filesystem>

#include "builder_launch.h"
#include "command.h"
#include "command_help.h"
#include "command_status.h"
#include "command_support.h"
#include "dosbox_run.h"
#include "menu_directory.h"
#include "text.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;

// Declared ahead because the table entry below needs its address, while the body needs the entry
// for its usage refusals.
int runRun(const CommandArguments& arguments);

}  // namespace

// A const at namespace scope has internal linkage by default; this declaration lets other source
// files refer to the entry.
extern const Command runCommand;
const Command runCommand{
    "run",
    "[LETTER]",
    "start the built menu in DOSBox, with this directory as C:",
    "Starts DOSBox with the current directory as drive C: and the built menu\n"
    "program of menu system LETTER started in it. Without a letter, the menu\n"
    "system that PFIX names, else the one definition in the directory.\n"
    "When the definition is newer than the menu program, it is built first, as\n"
    "pickmate build does; a build that counts an error starts no menu.\n",
    {},
    1,
    runRun};

namespace {

int runRun(const CommandArguments& arguments) {
  if (!arguments.operands.empty() && !isLetterArgument(arguments.operands[0])) {
    return refuseUsage(runCommand, "'" + shown(arguments.operands[0]) + "' is no letter A to Z");
  }
  int status = doneStatus;
  auto chosen = chosenPrefix(arguments.operands, "run", status);
  if (!chosen) return status;
  const std::string& prefix = *chosen;
  // The prefix need not come from the operand, so its form is checked here too: "@C" passes, "C"
  // and "@CC" are refused. The size test comes first, which keeps substr(1) within range.
  if (prefix.size() != 2 || prefix[0] != '@' || !isLetterArgument(prefix.substr(1))) {
    return refuse("PFIX=" + shown(prefix) + " names no menu system; say its letter, e.g. 'pickmate run C'");
  }
  // DOS names ignore case; the commands typed for DOSBox use upper case.
  const std::string menuProgram = upperCase(prefix) + "MENU";
  // A returned status ends the run, and an empty result goes on to the menu. This comes before the
  // file check, so a program just built is found.
  if (auto built = buildWhenStale(prefix)) return *built;
  if (!holdsFile(".", menuProgram + ".COM")) {
    return refuse(menuProgram + ".COM is not built yet: 'pickmate build " + prefix.substr(1) + "' first");
  }
  auto dosbox = findOnPath("dosbox");
  if (!dosbox)
    return refuse("DOSBox is needed to run the menu, and there is no 'dosbox' on PATH (Debian: apt install dosbox)");
  std::error_code error;
  // With the error_code overload, a directory that cannot be resolved, such as one removed
  // meanwhile, ends in a refusal instead of an exception.
  fs::path here = fs::current_path(error);
  if (error) return refuse("cannot tell the current directory: " + error.message());
  return runMenuInDosBox(*dosbox, here, upperCase(prefix));
}

}  // namespace

}  // namespace pickmate
