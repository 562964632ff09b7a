// Watching one file of a folder for a new version of it, as an editor saves
// one: written in place and closed, or written as a new file and renamed
// over it (vim and Emacs save that way). The folder is watched, not the
// file, since a rename over the file replaces the very file a watch on it
// would follow. Names are compared in any case, as DOS names are.
#pragma once

#include <filesystem>
#include <string>

namespace pickmate {

class FileWatch {
 public:
  // Throws std::runtime_error naming the folder, with the OS reason, when
  // it cannot be watched.
  FileWatch(const std::filesystem::path& folder, const std::string& name);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Whether a new version of the file has come since the last call; never
  // waits.
  bool changed();
  // Readable when something came for changed() to look at; for a wait
  // that sleeps in poll.
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
  std::string name_;  // upper case
};

}  // namespace pickmate
