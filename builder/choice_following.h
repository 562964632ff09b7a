// What pickmate build does to the folder beyond the builder's own job, each
// named as a note: a placeholder still as a build wrote it for an older text
// of its choice is written again, an untouched one whose choice is gone is
// removed; a batch file with edits stays. None is touched while the build
// counts an error (a line skipped may be the choice's), when the definition
// defines no choice at all (an emptied file is more likely a slip than the
// end of every choice), or when it is read-only.
#pragma once

#include <vector>

#include "build.h"

namespace pickmate {

// A choice of one menu: menu 0 is the main menu.
struct ChoiceSlot {
  int menu;
  int choice;
};

// After the missing placeholders are written: the choices whose batch files
// were there already, each looked at for an older text, then every batch
// file of a choice the definition no longer has.
void followChoices(Build& build, const std::vector<ChoiceSlot>& existing);

}  // namespace pickmate
