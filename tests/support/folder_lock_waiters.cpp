#include "folder_lock_waiters.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>

namespace pickmate::testing {

namespace {

// A waiter's line: "1: -> FLOCK  ADVISORY  WRITE 4242 fe:01:1835017 0 EOF",
// the device's major and minor in hex, then the inode.
bool waiterListed(ino_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string ofInode = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find(" -> FLOCK ") != std::string::npos && line.find(ofInode) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool waitForFolderLockWaiter(const std::filesystem::path& folder, std::chrono::milliseconds deadline) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return false;
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!waiterListed(status.st_ino)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace pickmate::testing
