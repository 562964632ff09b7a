// The real platform a program runs on: the terminal, the files of the
// current directory and the process environment. main() builds one and
// hands its parts to the program; nothing else knows they are real.
#pragma once

#include "dos_file_system.h"
#include "process_environment.h"
#include "terminal_console.h"

namespace pickmate {

// The settings of the whole process that every program starts with. A
// file-size limit (ulimit -f) must end a write with EFBIG, reported as a
// full disk, instead of killing the program without a word.
void setUpProcess();

class LinuxPlatform {
 public:
  LinuxPlatform() { setUpProcess(); }

  Console& console() { return console_; }
  DosFileSystem& files() { return files_; }
  const Environment& environment() const { return environment_; }

 private:
  TerminalConsole console_;
  DosFileSystem files_;
  ProcessEnvironment environment_;
};

}  // namespace pickmate
