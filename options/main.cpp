/*
 * Answers a command line such as --help by itself, or else locks the current directory and runs
 * the options dialog on the Linux console and files, returning its exit status to the shell.
 */
#include <cstdio>

#include "command_line.h"
#include "current_folder_lock.h"
#include "failure.h"
#include "linux_platform.h"
#include "options_program.h"
#include "standard_descriptors.h"

namespace {

const pickmate::CommandDescription optionsCommand{
    "options",
    "Usage: options\n"
    "Asks for the command that starts your text editor and the prefix letter of\n"
    "a menu system, and writes #OPT.BAT and the system's cancel batch file\n"
    "(@CCANCEL.BAT for the letter C) in the current directory.\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "      --version  show the version and end\n"
    "\n"
    "Exit status: 0 both files written, 1 ended by its own message, 2 unexpected\n"
    "failure, 130 Ctrl-C or the end of piped input, 129 SIGHUP, 143 SIGTERM.\n"};

}  // namespace

int main(int argc, char** argv) {
  pickmate::openNullOnClosedStandardDescriptors();
  if (auto answered = pickmate::answerCommandLine(argc, argv, optionsCommand)) return *answered;
  // Taken after the command line is answered, so asking for help needs no lock.
  pickmate::CurrentFolderLock folder;
  if (!folder.failure().empty()) {
    std::fprintf(stderr, "options: %s; nothing written\n", folder.failure().c_str());
    return pickmate::exitStatus::doneWithErrors;
  }
  // Built only once the lock is held; a refused folder ends the program before any question is
  // asked.
  pickmate::LinuxPlatform platform;
  return pickmate::optionsMain(platform.console(), platform.files(), [&folder] { folder.release(); });
}
