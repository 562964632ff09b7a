#include "pickmate_command.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "command_line.h"
#include "dosbox_run.h"
#include "install_layout.h"
#include "menu_directory.h"
#include "program_launch.h"
#include "text.h"

namespace pickmate {

namespace fs = std::filesystem;

namespace {

const CommandDescription pickmateCommand{
    "pickmate",
    "Usage: pickmate COMMAND [ARGUMENT]\n"
    "Builds menu systems for MS-DOS PCs; every command works in the current\n"
    "directory, except new.\n"
    "\n"
    "  new DIR          make DIR (and its parents) a menu directory: #PK.COM,\n"
    "                   #TASK.COM, #CANCEL.BAT and the example @CMENU.PCL with\n"
    "                   its Set Options batch file @C10@C01.BAT to start from\n"
    "  options          set the editor and prefix letter (#OPT.BAT)\n"
    "  build [LETTER]   build menu system LETTER from @LETTERMENU.PCL; without\n"
    "                   a letter: the one PFIX names, else the one definition here\n"
    "  run [LETTER]     start the built menu in DOSBox, with this directory as C:\n"
    "  -h, --help       show this help and end\n"
    "      --version    show the version and end\n"
    "\n"
    "Exit status: that of builder, options or DOSBox; 1 when pickmate says why it\n"
    "cannot go on, 2 for an unknown argument or a failure.\n"};

// pickmate's own refusals: a line on standard error, status 1.
int refuse(const std::string& message) {
  std::fprintf(stderr, "pickmate: %s\n", message.c_str());
  return 1;
}

int handOver(const Launch& launch) {
  std::string reason = replaceProcess(launch);
  std::fprintf(stderr, "pickmate: cannot start %s: %s\n", launch.program.c_str(), reason.c_str());
  return 2;
}

std::optional<InstallLayout> layoutOrComplain() {
  auto layout = findInstallLayout(ownExecutable());
  if (!layout) {
    std::fprintf(stderr, "pickmate: its programs and files are missing beside %s (is the installation complete?)\n",
                 ownExecutable().c_str());
  }
  return layout;
}

bool isLetterArgument(const std::string& argument) {
  return argument.size() == 1 &&
         ((argument[0] >= 'A' && argument[0] <= 'Z') || (argument[0] >= 'a' && argument[0] <= 'z'));
}

std::string listed(const std::string& letters) {
  std::string list;
  for (char letter : letters) list += (list.empty() ? "" : ", ") + std::string(1, letter);
  return list;
}

// The prefix meant: "@" and the letter given, else PFIX as it is, else the
// one definition in the directory. Empty, with the message given, when none is.
std::string chosenPrefix(const std::vector<std::string>& rest, const char* verb, int& status) {
  if (!rest.empty()) return "@" + rest[0];
  const char* exported = std::getenv("PFIX");
  if (exported && *exported) return exported;
  std::string letters = definitionLettersIn(".");
  if (letters.size() == 1) return "@" + letters;
  if (letters.empty()) {
    status = refuse("no definition (@xMENU.PCL) in this directory; start one with 'pickmate new DIR'");
  } else {
    status = refuse("menu systems " + listed(letters) + " are here: say which one, e.g. 'pickmate " + verb + " " +
                    letters.substr(0, 1) + "'");
  }
  return "";
}

int commandNew(const std::vector<std::string>& rest) {
  if (rest.size() > 1) return refuseArgument(rest[1], pickmateCommand);
  if (rest.empty()) {
    std::fputs("pickmate: new needs the folder to make, e.g. 'pickmate new office'\n", stderr);
    return 2;
  }
  auto layout = layoutOrComplain();
  if (!layout) return 2;
  const fs::path directory = rest[0];
  std::error_code error;
  if (fs::exists(directory, error) && !fs::is_directory(directory, error)) {
    return refuse(directory.string() + " exists and is no folder");
  }
  if (fs::is_directory(directory, error)) {
    std::vector<std::string> found = menuSystemFilesIn(directory);
    if (!found.empty()) {
      return refuse(directory.string() + " already holds a menu system (" + found.front() + "); nothing changed");
    }
  }
  try {
    layOutMenuDirectory(directory, *layout);
  } catch (const fs::filesystem_error& failure) {
    std::fprintf(stderr, "pickmate: cannot lay out %s: %s\n", directory.c_str(), failure.code().message().c_str());
    return 2;
  }
  std::printf(
      "%s is a menu directory now: #PK.COM, #TASK.COM, #CANCEL.BAT, @CMENU.PCL, @C10@C01.BAT.\n"
      "Edit @CMENU.PCL there, then: cd %s && pickmate build C && pickmate run C\n",
      directory.c_str(), directory.c_str());
  return 0;
}

int commandOptions(const std::vector<std::string>& rest) {
  if (!rest.empty()) return refuseArgument(rest[0], pickmateCommand);
  auto layout = layoutOrComplain();
  if (!layout) return 2;
  return handOver({layout->options, {}, {}});
}

int commandBuild(const std::vector<std::string>& rest) {
  if (rest.size() > 1 || (rest.size() == 1 && !isLetterArgument(rest[0]))) {
    return refuseArgument(rest.back(), pickmateCommand);
  }
  auto layout = layoutOrComplain();
  if (!layout) return 2;
  int status = 0;
  std::string prefix = chosenPrefix(rest, "build", status);
  if (prefix.empty()) return status;
  return handOver({layout->builder, {}, {{"PFIX", prefix}}});
}

int commandRun(const std::vector<std::string>& rest) {
  if (rest.size() > 1 || (rest.size() == 1 && !isLetterArgument(rest[0]))) {
    return refuseArgument(rest.back(), pickmateCommand);
  }
  int status = 0;
  std::string prefix = chosenPrefix(rest, "run", status);
  if (prefix.empty()) return status;
  if (prefix.size() != 2 || prefix[0] != '@' || !isLetterArgument(prefix.substr(1))) {
    return refuse("PFIX=" + prefix + " names no menu system; say its letter, e.g. 'pickmate run C'");
  }
  // DOS names ignore case; the commands typed for DOSBox use upper case.
  const std::string menuProgram = upperCase(prefix) + "MENU";
  if (!holdsFile(".", menuProgram + ".COM")) {
    return refuse(menuProgram + ".COM is not built yet: 'pickmate build " + prefix.substr(1) + "' first");
  }
  auto dosbox = findOnPath("dosbox");
  if (!dosbox)
    return refuse("DOSBox is needed to run the menu, and there is no 'dosbox' on PATH (Debian: apt install dosbox)");
  std::error_code error;
  fs::path here = fs::current_path(error);
  if (error) return refuse("cannot tell the current directory: " + error.message());
  return runMenuInDosBox(*dosbox, here, upperCase(prefix));
}

}  // namespace

int runPickmate(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    std::fputs(pickmateCommand.usage.c_str(), stderr);
    return 2;
  }
  const std::string& command = arguments[0];
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (isHelpOrVersion(command)) {
    if (!rest.empty()) return refuseArgument(rest[0], pickmateCommand);
    return answerHelpOrVersion(command, pickmateCommand);
  }
  if (command == "new") return commandNew(rest);
  if (command == "options") return commandOptions(rest);
  if (command == "build") return commandBuild(rest);
  if (command == "run") return commandRun(rest);
  return refuseArgument(command, pickmateCommand);
}

}  // namespace pickmate
