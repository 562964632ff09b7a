// One build's phases on an in-memory screen and real files in a scratch
// directory, with the prefix @C: the bench of every builder test and fuzz
// target that drives a phase without the whole program.
#pragma once

#include <utility>

#include "build.h"
#include "dos_file_system.h"
#include "map_environment.h"
#include "memory_console.h"
#include "scratch_directory.h"

namespace pickmate::testing {

// Files is the real file system or a test double built on it, Screen the
// in-memory console or one built on it; the scratch directory is made
// current before either.
template <class Files, class Screen = MemoryConsole>
struct PhaseBenchOn {
  template <class... FilesArguments>
  explicit PhaseBenchOn(FilesArguments&&... arguments) : files(std::forward<FilesArguments>(arguments)...) {
    build.prefix = "@C";
    build.prefixLetter = "C";
  }
  ScratchDirectory directory;
  Screen console;
  Files files;
  MapEnvironment environment;
  BuildReport report;
  Build build{console, files, environment, report};
};

using PhaseBench = PhaseBenchOn<DosFileSystem>;

}  // namespace pickmate::testing
