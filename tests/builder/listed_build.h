// A whole build (or check) of menu system C in the current directory, as
// pickmate runs it without a dialog: an in-memory screen, the real files (a
// check reads them through the trial file system, which writes nothing), and
// what it listed.
#pragma once

#include "builder_driver.h"
#include "dos_file_system.h"
#include "map_environment.h"
#include "memory_console.h"
#include "trial_file_system.h"

namespace pickmate::testing {

struct ListedBuild {
  int status;
  Text list;  // the list of errors, warnings and notes, as standard error gets it
  Text errorsRow;  // the summary's "Errors: n" row; empty when the build ended before it
};

inline ListedBuild buildWithoutDialog(BuildSettings settings = {}) {
  MemoryConsole console;
  MapEnvironment environment{{"PFIX", "@C"}};
  settings.interactive = false;
  BuildReport report;
  int status;
  if (settings.checkOnly) {
    TrialFileSystem files;
    status = builderMain(console, files, environment, settings, report);
  } else {
    DosFileSystem files;
    status = builderMain(console, files, environment, settings, report);
  }
  Text errorsRow;
  for (int row = 1; row <= 24; ++row) {
    if (console.rowTrimmed(row).starts_with("Errors:")) errorsRow = console.rowTrimmed(row);
  }
  return {status, report.listText(), errorsRow};
}

}  // namespace pickmate::testing
