/*
 * Blocks writing to one file for a guard's lifetime, by the immutable flag for root and by
 * permission bits for others. A refused change is stored as text, not thrown, so callers check
 * failure() first.
 */
#include "read_only_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace pickmate::testing {

namespace {

// FS_IOC_SETFLAGS with the immutable flag on or off; errno on failure.
int setImmutable(const std::filesystem::path& path, bool on) {
  // Read access is enough for the flag calls, and an immutable file could not be opened for
  // writing to clear it.
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (descriptor < 0) return errno;
  int flags = 0;
  int result = 0;
  if (::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0) {
    // Saved before close, which may overwrite errno.
    result = errno;
  } else {
    // The file's other flags are kept.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    if (::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) != 0) result = errno;
  }
  ::close(descriptor);
  return result;
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(std::filesystem::path path) : path_(std::move(path)) {
  if (::geteuid() != 0) {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read, error);
    if (error) failure_ = "chmod: " + error.message();
    return;
  }
  int error = setImmutable(path_, true);
  if (error != 0) {
    failure_ = std::string("running as root and the immutable flag is unavailable here: ") + std::strerror(error);
    return;
  }
  // Set only after success, so the destructor clears only a flag set here.
  immutable_ = true;
}

ReadOnlyFile::~ReadOnlyFile() {
  // The scratch directory cannot be removed while the file is immutable.
  if (immutable_) setImmutable(path_, false);
}

}  // namespace pickmate::testing
