#include <cstdio>
#include <string_view>

#include "builder_driver.h"
#include "command_line.h"
#include "current_folder_lock.h"
#include "failure.h"
#include "linux_platform.h"
#include "memory_console.h"
#include "standard_descriptors.h"

namespace {

const pickmate::CommandDescription builderCommand{
    "builder",
    "Usage: PFIX=@C builder [--batch] [--check [--werror]] [--follow-choices]\n"
    "Builds menu system C in the current directory: reads @CMENU.PCL, copies\n"
    "#PK.COM to @CMENU.COM, writes the menus into it and creates the batch file\n"
    "of every choice that has none yet. PFIX is \"@\" and the system's letter.\n"
    "Every error counted is listed on standard error once the screen is left.\n"
    "\n"
    "      --batch           no screen and no questions: a syntax error skips its\n"
    "                        line; the list tells what was found\n"
    "      --check           read and list errors and warnings, write nothing\n"
    "      --werror          with --check: a warning fails the check too\n"
    "      --follow-choices  write again a placeholder still as built for an\n"
    "                        older text; remove one whose choice is gone\n"
    "  -h, --help            show this help and end\n"
    "      --version         show the version and end\n"
    "\n"
    "Exit status: 0 built without errors, 1 completed with errors or ended by its\n"
    "own message, 2 unexpected failure or unknown argument, 130 Ctrl-C or the\n"
    "end of piped input, 129 SIGHUP, 143 SIGTERM.\n"};

}  // namespace

int main(int argc, char** argv) {
  pickmate::openNullOnClosedStandardDescriptors();
  pickmate::BuildSettings settings;
  int kept = 1;  // argv[0], then the arguments left for the common answers
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--batch") settings.interactive = false;
    else if (argument == "--check") settings.checkOnly = true;
    else if (argument == "--follow-choices") settings.followChoices = true;
    else if (argument == "--werror") settings.warningsFail = true;
    else argv[kept++] = argv[i];
  }
  if (auto answered = pickmate::answerCommandLine(kept, argv, builderCommand)) return *answered;
  pickmate::CurrentFolderLock folder;
  if (!folder.failure().empty()) {
    std::fprintf(stderr, "builder: %s; nothing written\n", folder.failure().c_str());
    return pickmate::exitStatus::doneWithErrors;
  }
  // A check asks nothing: it reads, and lists.
  if (settings.checkOnly) settings.interactive = false;

  pickmate::BuildReport report;
  const auto releaseFolder = [&folder] { folder.release(); };
  int status;
  if (settings.interactive) {
    pickmate::LinuxPlatform platform;
    status = pickmate::builderMain(platform.console(), platform.files(), platform.environment(), settings, &report,
                                   releaseFolder);
  } else {
    pickmate::setUpProcess();
    pickmate::MemoryConsole unseen;
    pickmate::DosFileSystem files;
    pickmate::ProcessEnvironment environment;
    status = pickmate::builderMain(unseen, files, environment, settings, &report, releaseFolder);
  }
  std::fputs(report.listText().c_str(), stderr);
  return status;
}
