/*
 * Maps each upper-cased name to the set of spellings the disk holds for it, since Linux can keep
 * several names that DOS would take for one. Lookup, add and remove all go through the same
 * upper-cased key.
 */
#include "directory_index.h"

#include <dirent.h>

#include "text.h"

namespace pickmate {

std::vector<std::string> CurrentDirectoryReader::namesOfCurrentDirectory() {
  std::vector<std::string> names;
  DIR* directory = opendir(".");
  if (!directory) return names;
  while (dirent* entry = readdir(directory)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(directory);
  return names;
}

std::optional<std::string> DirectoryIndex::spellingOf(const std::string& name) const {
  auto found = spellingsByUpperCase_.find(upperCase(name));
  if (found == spellingsByUpperCase_.end()) return std::nullopt;
  const std::set<std::string>& spellings = found->second;
  // With FOO.TXT and foo.txt held, "foo.txt" gives itself, while "Foo.txt" gives FOO.TXT, as
  // capitals sort first.
  return spellings.contains(name) ? name : *spellings.begin();
}

void DirectoryIndex::add(const std::string& name) { spellingsByUpperCase_[upperCase(name)].insert(name); }

void DirectoryIndex::remove(const std::string& spelling) {
  auto found = spellingsByUpperCase_.find(upperCase(spelling));
  if (found == spellingsByUpperCase_.end()) return;
  found->second.erase(spelling);
  // No key may keep an empty set: spellingOf takes the first element without checking.
  if (found->second.empty()) spellingsByUpperCase_.erase(found);
}

std::vector<std::string> DirectoryIndex::spellings() const {
  std::vector<std::string> all;
  for (const auto& [upper, spellings] : spellingsByUpperCase_) all.insert(all.end(), spellings.begin(), spellings.end());
  return all;
}

}  // namespace pickmate
