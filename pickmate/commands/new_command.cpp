// pickmate new DIR: a menu directory to start from.
#include <cstdio>
#include <filesystem>

#include "command.h"
#include "command_messages.h"
#include "command_status.h"
#include "example_letter.h"
#include "install_layout.h"
#include "menu_directory.h"
#include "menu_system.h"
#include "program_launch.h"
#include "text.h"

namespace pickmate {

namespace {

namespace fs = std::filesystem;

// Turns a folder into a menu directory with a starting example and prints the commands to type
// next. The arguments and the installed files are checked first, then the target folder, and the
// files are laid out only after these checks pass. The messages use a display name built from the
// folder as the user gave it, while the file operations use the operand itself.
int performNew(const CommandArguments& arguments);

}  // namespace

extern const Command newCommand;
const Command newCommand{"new",
                         "DIR",
                         "make DIR (and its parents) a menu directory: #PK.COM,\n"
                         "#TASK.COM, #CANCEL.BAT and the example @CMENU.PCL with\n"
                         "its Set Options batch file @C10@C01.BAT to start from",
                         "Makes DIR, and any parent it lacks, a menu directory: it copies in the menu\n"
                         "program #PK.COM, #TASK.COM, #CANCEL.BAT, the example definition\n"
                         "@CMENU.PCL and its Set Options batch file @C10@C01.BAT; a starting file\n"
                         "the folder holds already, in any case, stays as it is. A folder that\n"
                         "already holds a menu system is left as it is. With --letter L the\n"
                         "example is menu system L: @LMENU.PCL and @L10@L01.BAT, which calls @LMENU.\n"
                         "A DIR that starts with '-' follows '--': pickmate new -- -dir\n",
                         {{"--letter", 'l', "L", "the example as menu system L, A to Z (C when not given)"}},
                         1,
                         performNew};

namespace {

// The steps after "pickmate new", in the order the README's first menu takes them.
constexpr const char* nextStepsText =
    "Next: cd %s\n"
    "      %s options\n"
    "      $EDITOR %s\n"
    "      %s build %c\n"
    "      %s run\n";

// pickmate as the user types it next: its name when that is the pickmate
// on PATH, else the path of the one that runs (after tools/demo.sh, say).
std::string pickmateAsTyped() {
  const fs::path own = ownExecutable();
  // Without a known path of its own there is nothing to compare with PATH, so the plain name is
  // the fallback.
  if (own.empty()) return "pickmate";
  std::error_code error;
  // equivalent compares the files themselves, not their spelling, so a symbolic link on PATH to
  // this program counts as the same. On an error it gives false, and the full path is printed
  // instead.
  if (auto onPath = findOnPath("pickmate"); onPath && fs::equivalent(*onPath, own, error)) return "pickmate";
  return shellWord(shown(own.string()));
}

int performNew(const CommandArguments& arguments) {
  if (arguments.operands.empty()) {
    return refuseUsage(newCommand, "the folder to make is missing, e.g. 'pickmate new office'");
  }
  char letter = exampleLetter;
  if (auto given = arguments.value("--letter")) {
    if (!isOneLetter(*given)) return refuseUsage(newCommand, "'" + shown(*given) + "' is no letter A to Z");
    // Either case is accepted and stored as a capital: '--letter d' gives 'D', which then goes
    // into the file names and the build hint.
    letter = upperCase(*given)[0];
  }
  auto layout = layoutOrComplain();
  if (!layout) return failureStatus;
  // The operand is used as it is for file access, because a relative path is resolved from the
  // current directory. Only the printed name gets folderAsGiven in front; the two are joined
  // without a separator, so 'work/' and 'office' show as 'work/office'.
  const fs::path directory = arguments.operands[0];
  // Named from where the command was given, so that the cd of the hint
  // reaches it after -C DIR too.
  const std::string name =
      shown(directory.is_absolute() ? directory.string() : arguments.folderAsGiven + directory.string());
  std::error_code error;
  if (fs::exists(directory, error) && !fs::is_directory(directory, error)) {
    return refuse(name + " exists and is no folder");
  }
  // A folder that does not exist yet skips this look and is made below. The look must come before
  // the layout, since the refusal promises that nothing changed.
  if (fs::is_directory(directory, error)) {
    std::vector<std::string> found = menuSystemFilesIn(directory);
    if (!found.empty()) {
      return refuse(name + " already holds a menu system (" + shown(found.front()) + "); nothing changed");
    }
  }
  try {
    layOutMenuDirectory(directory, *layout, letter);
  } catch (const fs::filesystem_error& failure) {
    // Only the reason is taken from the exception, as its what() text would repeat paths beside
    // the name already given.
    return fail("cannot lay out " + name + ": " + failure.code().message());
  }
  std::string laidOut;
  for (const auto& [shippedName, source] : layout->menuFiles) {
    laidOut += (laidOut.empty() ? "" : ", ") + startingFileName(shippedName, letter);
  }
  std::printf("%s is a menu directory now: %s.\n", name.c_str(), laidOut.c_str());
  const std::string pickmate = pickmateAsTyped();
  // The arguments must keep the order of the placeholders in nextStepsText: folder, pickmate,
  // definition, pickmate, letter, pickmate. The letter is a char for %c, the others are C strings.
  std::printf(nextStepsText, shellWord(name).c_str(), pickmate.c_str(),
              definitionFileName(prefixOfLetter(std::string(1, letter))).c_str(), pickmate.c_str(), letter,
              pickmate.c_str());
  return doneStatus;
}

}  // namespace

}  // namespace pickmate
