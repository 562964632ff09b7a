/*
 * Starts a build from the command line. It turns its own options into settings, leaves the other
 * arguments to the common command-line answers, locks the current folder and then runs the build
 * with a console, a file system and an environment chosen by those settings. One report is shared
 * by the whole run: the build fills it, and its list goes to standard error at the end. The order
 * matters: standard descriptors are put right before anything is opened, and the lock is taken
 * before the build starts.
 */
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "builder_driver.h"
#include "command_line.h"
#include "current_folder_lock.h"
#include "failure.h"
#include "linux_platform.h"
#include "memory_console.h"
#include "menu_system.h"
#include "standard_descriptors.h"
#include "trial_file_system.h"

namespace {

// This text only describes the options; the loop in main reads them, so a change to one has to be
// made in the other too.
const pickmate::CommandDescription builderCommand{
    "builder",
    "Usage: PFIX=@C builder [--batch] [--check [--werror]] [--follow-choices]\n"
    "                       [--errors-only] [--list-folder=FOLDER] [--as-named]\n"
    "                       [--tell-warnings=COMMAND]\n"
    "Builds menu system C in the current directory: reads @CMENU.PCL, copies\n"
    "#PK.COM to @CMENU.COM, writes the menus into it and creates the batch file\n"
    "of every choice that has none yet. PFIX is \"@\" and the system's letter.\n"
    "Every error counted is listed on standard error once the screen is left.\n"
    "\n"
    "      --batch           no screen, no questions: a syntax error skips its line\n"
    "      --check           the whole build, writing nothing: list its errors\n"
    "                        and notes, and warnings about the definition\n"
    "      --werror          with --check: a warning fails the check too\n"
    "      --follow-choices  write again a placeholder still as built for an\n"
    "                        older text; remove one whose choice is gone\n"
    "      --errors-only     list the errors alone\n"
    "      --list-folder=FOLDER  write FOLDER before each file name of the list\n"
    "      --as-named        read the definition through a link that leads out\n"
    "      --tell-warnings=COMMAND  a last line counts the warnings, names COMMAND\n"
    "  -h, --help            show this help and end\n"
    "      --version         show the version and end\n"
    "\n"
    "Exit status: 0 built without errors, 1 completed with errors or ended by its\n"
    "own message, 2 unexpected failure or unknown argument, 130 Ctrl-C or the\n"
    "end of piped input, 129 SIGHUP, 143 SIGTERM.\n"};

// The "=" is part of the prefix, so what follows it is the value: "--list-folder=office/" gives
// "office/". The option without "=" does not match and stays among the arguments left over.
constexpr std::string_view listFolderOption = "--list-folder=";
constexpr std::string_view tellWarningsOption = "--tell-warnings=";

// fputs adds no line end, so each line has to bring its own.
void writeToStandardError(const pickmate::Text& line) { std::fputs(line.c_str(), stderr); }

// The definition PFIX names, read as named when the user named it by its path.
template <typename Files>
void readDefinitionAsNamed(Files& files, bool asNamed) {
  // getenv gives null when PFIX is not set, and then no file is named. This has to run before
  // builderMain, which does the reading.
  const char* prefix = std::getenv("PFIX");
  if (asNamed && prefix) files.readAsNamed(pickmate::definitionFileName(prefix));
}

// Interactive is tested before checkOnly, so a caller that wants a check must have switched
// interactive off.
int buildWithPlatform(const pickmate::BuildSettings& settings, bool definitionAsNamed, pickmate::BuildReport& report,
                      const std::function<void()>& whenFilesWritten) {
  if (settings.interactive) {
    // The platform lives only inside this block, so it is gone before main prints the list.
    pickmate::LinuxPlatform platform;
    readDefinitionAsNamed(platform.files(), definitionAsNamed);
    return pickmate::builderMain(platform.console(), platform.files(), platform.environment(), settings, report,
                                whenFilesWritten);
  }
  pickmate::setUpProcess();
  // The build writes its screen output to a console in either case; here that output stays in
  // memory, so builderMain needs no separate path for batch runs.
  pickmate::MemoryConsole unseen;
  pickmate::ProcessEnvironment environment;
  // Without a screen the list goes out line by line, as it is found.
  report.streamTo(writeToStandardError);
  if (settings.checkOnly) {
    // A check runs the same builderMain as a real build; only the file system differs, and that is
    // what keeps it from writing.
    pickmate::TrialFileSystem files;
    readDefinitionAsNamed(files, definitionAsNamed);
    return pickmate::builderMain(unseen, files, environment, settings, report, whenFilesWritten);
  }
  pickmate::DosFileSystem files;
  readDefinitionAsNamed(files, definitionAsNamed);
  return pickmate::builderMain(unseen, files, environment, settings, report, whenFilesWritten);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come first: a newly opened file gets the lowest free descriptor, so with standard error
  // closed a file of the build could take its number and receive the messages.
  pickmate::openNullOnClosedStandardDescriptors();
  pickmate::BuildSettings settings;
  pickmate::BuildReport report;
  bool definitionAsNamed = false;
  // Arguments not recognised below are moved down in argv. For "--batch --help", the first becomes
  // a setting and the second moves to argv[1], leaving kept at 2. kept never passes i, so no
  // argument is overwritten before it is read.
  int kept = 1;  // argv[0], then the arguments left for the common answers
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--batch") settings.interactive = false;
    else if (argument == "--check") settings.checkOnly = true;
    else if (argument == "--follow-choices") settings.followChoices = true;
    else if (argument == "--werror") settings.warningsFail = true;
    else if (argument == "--errors-only") report.listErrorsOnly();
    else if (argument == "--as-named") definitionAsNamed = true;
    else if (argument.starts_with(listFolderOption)) settings.listFolder = argument.substr(listFolderOption.size());
    else if (argument.starts_with(tellWarningsOption))
      settings.warningsListedBy = argument.substr(tellWarningsOption.size());
    else argv[kept++] = argv[i];
  }
  // An answer here ends the program before the folder is locked or any file is touched.
  if (auto answered = pickmate::answerCommandLine(kept, argv, builderCommand)) return *answered;
  // A check writes nothing, so it waits for no other program's turn.
  pickmate::CurrentFolderLock folder(settings.checkOnly ? pickmate::CurrentFolderLock::Turn::none
                                                        : pickmate::CurrentFolderLock::Turn::waitForIt);
  // An empty text means the folder was locked or needed no lock; otherwise the program ends before
  // the build begins.
  if (!folder.failure().empty()) {
    std::fprintf(stderr, "builder: %s; nothing written\n", folder.failure().c_str());
    return pickmate::exitStatus::doneWithErrors;
  }
  // A check asks nothing: it reads, and lists.
  if (settings.checkOnly) settings.interactive = false;

  // The build calls the lambda to give up the folder before this call returns. It holds folder by
  // reference, which is sound because folder lives until main ends.
  int status = buildWithPlatform(settings, definitionAsNamed, report, [&folder] { folder.release(); });
  std::fputs(report.listText().c_str(), stderr);
  return status;
}
