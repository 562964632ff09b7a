// A program's hold on the current directory while it writes there: two builds
// in one folder at once (an editor's save hook and a shell) take turns
// instead of mixing their files, and a folder whose names cannot be read is
// refused before anything is written in it, since a file the program cannot
// see could then be one it writes beside or over. A program that writes
// nothing (a check) takes no turn: it reads the folder as it is, and never
// waits for a build that asks its user something in another terminal.
#pragma once

#include <string>

namespace pickmate {

class CurrentFolderLock {
 public:
  enum class Turn { waitForIt, none };

  // With a turn, waits while another program of the system holds the folder.
  explicit CurrentFolderLock(Turn turn = Turn::waitForIt);
  ~CurrentFolderLock();
  CurrentFolderLock(const CurrentFolderLock&) = delete;
  CurrentFolderLock& operator=(const CurrentFolderLock&) = delete;

  // Gives the folder up before the program ends: once its files are
  // written, a pause for a key must not keep another build waiting.
  void release();

  // Empty when the folder is held (or no turn is needed) and its names can
  // be read; else why not, with the OS reason.
  const std::string& failure() const { return failure_; }

 private:
  int descriptor_ = -1;
  std::string failure_;
};

}  // namespace pickmate
