#include <cstdio>

#include "builder_driver.h"
#include "command_line.h"
#include "current_folder_lock.h"
#include "failure.h"
#include "linux_platform.h"
#include "standard_descriptors.h"

namespace {

const pickmate::CommandDescription builderCommand{
    "builder",
    "Usage: PFIX=@C builder\n"
    "Builds menu system C in the current directory: reads @CMENU.PCL, copies\n"
    "#PK.COM to @CMENU.COM, writes the menus into it and creates the batch file\n"
    "of every choice that has none yet. PFIX is \"@\" and the system's letter.\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "      --version  show the version and end\n"
    "\n"
    "Exit status: 0 built without errors, 1 completed with errors or ended by its\n"
    "own message, 2 unexpected failure, 130 Ctrl-C or the end of piped input,\n"
    "129 SIGHUP, 143 SIGTERM.\n"};

}  // namespace

int main(int argc, char** argv) {
  pickmate::openNullOnClosedStandardDescriptors();
  if (auto answered = pickmate::answerCommandLine(argc, argv, builderCommand)) return *answered;
  pickmate::CurrentFolderLock folder;
  if (!folder.failure().empty()) {
    std::fprintf(stderr, "builder: %s; nothing written\n", folder.failure().c_str());
    return pickmate::exitStatus::doneWithErrors;
  }
  pickmate::LinuxPlatform platform;
  return pickmate::runBuilder(platform.console(), platform.files(), platform.environment());
}
