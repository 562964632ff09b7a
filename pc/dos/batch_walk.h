// A choice's batch file walked line by line on the emulated PC's screen, as
// far as a preview can go without a real command processor: Echo, Cls,
// Pause, Rem and Echo Off are done, "Call @xMENU [Fnn]" starts the menu
// again, and every other command is shown as not run, with a key to go on.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "dos_files.h"
#include "video.h"

namespace pickmate::pc {

struct BatchEnd {
  bool menuCalled = false;  // the batch file called the menu program again
  std::string program;      // its DOS name, "@CMENU.COM"
  std::string commandTail;  // what followed its name, " F3"
};

// The most of a batch file the preview walks: far more than any choice's
// batch file holds, and little for the host to keep.
inline constexpr std::size_t largestWalkedBatchFile = 1 << 20;

struct BatchFileText {
  std::optional<std::string> bytes;  // none when it cannot be walked
  std::string problem;               // then, the line the PC's screen shows
};

// The batch file the menu typed the name of (as "C:@C01.BAT"), when it is a
// regular file of drive C:'s folder and no larger than the walk takes.
BatchFileText readBatchFile(DosFiles& files, const std::string& typed);

// Walks the lines of the batch file (its bytes, up to a Ctrl-Z) on the
// PC's screen; waitForKey shows the screen and returns once a key was
// pressed. menuProgram is the name ("@CMENU") that counts as the menu.
BatchEnd walkBatchFile(Video& video, const std::string& bytes, const std::string& menuProgram,
                       const std::function<void()>& waitForKey);

// The line shown for a command the preview does not run.
std::string notRunLine(const std::string& command);

}  // namespace pickmate::pc
