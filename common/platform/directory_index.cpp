/*
 * Lists the current directory and finds the stored spelling of a name typed in any case. The index
 * groups spellings under their lower-case form, so names that differ only in case share one entry.
 */
#include "directory_index.h"

#include <dirent.h>

namespace pickmate {

namespace {

// Only a..z: letters above 127 keep their case, as in DOS names.
std::string lowerCase(std::string name) {
  for (char& byte : name) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return name;
}

}  // namespace

std::vector<std::string> CurrentDirectoryReader::namesOfCurrentDirectory() {
  std::vector<std::string> names;
  DIR* directory = opendir(".");
  // A directory that cannot be opened gives the same empty list as an empty one.
  if (!directory) return names;
  while (dirent* entry = readdir(directory)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(directory);
  return names;
}

std::optional<std::string> DirectoryIndex::spellingOf(const std::string& name) const {
  auto found = spellingsByLowerCase_.find(lowerCase(name));
  if (found == spellingsByLowerCase_.end()) return std::nullopt;
  const std::set<std::string>& spellings = found->second;
  // An exact match wins; otherwise the first in byte order, so MENU.BAT comes before menu.bat.
  return spellings.contains(name) ? name : *spellings.begin();
}

void DirectoryIndex::add(const std::string& name) { spellingsByLowerCase_[lowerCase(name)].insert(name); }

}  // namespace pickmate
