// How the list of errors names a file: as the user can open it from where
// the command was given. The folder comes first as the user wrote it
// ("office/"), then the name as the directory spells it (a definition saved
// as @cmenu.pcl is listed so), or the DOS name of a file that is not there.
#pragma once

#include <map>

#include "file_system.h"
#include "text.h"

namespace pickmate {

class ListedNames {
 public:
  ListedNames(FileSystem& files, const Text& folder);
  Text operator()(const Text& dosName);

 private:
  FileSystem& files_;
  Text folder_;
  std::map<Text, Text> spellings_;  // by upper-case name, as found so far
};

}  // namespace pickmate
