#include "listed_names.h"

#include "command_line.h"

namespace pickmate {

// A control byte of the folder is shown as "?", as in every message of
// pickmate, so that a folder's name cannot drive the terminal.
ListedNames::ListedNames(FileSystem& files, const Text& folder) : files_(files), folder_(printable(folder)) {}

// The directory is asked again only for a name not found before, so a list
// of many lines about one file reads it once.
Text ListedNames::operator()(const Text& dosName) {
  const Text upper = upperCase(dosName);
  auto found = spellings_.find(upper);
  if (found == spellings_.end()) {
    for (const Text& spelling : files_.names()) spellings_.try_emplace(upperCase(spelling), spelling);
    found = spellings_.find(upper);
  }
  return folder_ + (found != spellings_.end() ? found->second : dosName);
}

}  // namespace pickmate
