// What every phase of a build shares: the platform, the values the
// driver owns for it, and the menu model.
#pragma once

#include "build_report.h"
#include "console.h"
#include "cp437.h"
#include "environment.h"
#include "file_system.h"
#include "menu_model.h"
#include "menu_system.h"

namespace pickmate {

// How a build goes. The bare builder asks and pauses; pickmate can have it
// build without a dialog, as a check, or with placeholders that follow their choices.
struct BuildSettings {
  bool interactive = true;     // false: every syntax error is skipped, no pause
  // A check: the whole build, over a file system that writes nothing
  // (TrialFileSystem), and the warnings about the definition besides.
  bool checkOnly = false;
  bool warningsFail = false;   // a check with warnings ends as one with errors
  bool followChoices = false;  // refresh untouched placeholders, remove orphaned ones
  Text listFolder;             // written before each file name in the list ("office/"), as the user named the folder
  // A build that counts the warnings a check would list, lists none of
  // them, and ends with a line that says how many and names this command,
  // which lists them ("'pickmate check C'"); empty: no warnings looked for.
  Text warningsListedBy;

  bool looksForWarnings() const { return checkOnly || !warningsListedBy.empty(); }
};

struct Build {
  Build(Console& console, FileSystem& files, const Environment& environment, BuildReport& report)
      : console(console), files(files), environment(environment), report(report) {}

  Console& console;
  FileSystem& files;
  const Environment& environment;

  Text prefix;        // PFIX with its letter upper-cased: the beginning of every file name
  Text prefixLetter;  // the letter of prefix
  Text progressMark = Text(1, cp437::sun);
  BuildSettings settings;
  BuildReport& report;  // the errors counted, each with its list line; see countError
  MenuModel model;

  Text menuProgramName() const { return pickmate::menuProgramName(prefix); }
  Text definitionName() const { return definitionFileName(prefix); }
  int errorCount() const { return report.errorCount(); }
};

// The one way an error is counted: it goes into the list with its place.
inline void countError(Build& build, ListedProblem problem) { build.report.addError(std::move(problem)); }

}  // namespace pickmate
