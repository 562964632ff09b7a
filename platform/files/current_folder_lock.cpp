#include "current_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pickmate {

namespace {

std::string because(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

// The lock is flock on the folder itself: it needs no file of its own that
// could be left behind, and it ends with the process however that ends.
CurrentFolderLock::CurrentFolderLock(Turn turn) {
  descriptor_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) {
    failure_ = because("cannot read the names of the current folder");
    return;
  }
  int locked = 0;
  while (turn == Turn::waitForIt && (locked = ::flock(descriptor_, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    failure_ = because("cannot lock the current folder");
    return;
  }
  // Opening a folder for reading needs less than listing it (root passes
  // both, any other user needs read permission for both, but a file system
  // may still refuse the listing).
  int listing = ::dup(descriptor_);
  DIR* folder = listing < 0 ? nullptr : ::fdopendir(listing);
  if (!folder) {
    failure_ = because("cannot read the names of the current folder");
    if (listing >= 0) ::close(listing);
    return;
  }
  errno = 0;
  if (!::readdir(folder) && errno != 0) failure_ = because("cannot read the names of the current folder");
  ::closedir(folder);
}

void CurrentFolderLock::release() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

CurrentFolderLock::~CurrentFolderLock() { release(); }

}  // namespace pickmate
