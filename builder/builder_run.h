// What every phase of a build shares: the platform, the run values the
// driver owns, and the menu model.
#pragma once

#include "console.h"
#include "cp437.h"
#include "environment.h"
#include "file_system.h"
#include "menu_model.h"
#include "menu_system.h"

namespace pickmate {

struct BuilderRun {
  BuilderRun(Console& console, FileSystem& files, const Environment& environment)
      : console(console), files(files), environment(environment) {}

  Console& console;
  FileSystem& files;
  const Environment& environment;

  Text prefix;        // PFIX with its letter upper-cased: the beginning of every file name
  Text prefixLetter;  // the letter of prefix
  Text progressMark = Text(1, cp437::sun);
  int errorCount = 0;
  MenuModel model;

  Text menuProgramName() const { return pickmate::menuProgramName(prefix); }
};

}  // namespace pickmate
