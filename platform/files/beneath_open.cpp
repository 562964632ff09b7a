#include "beneath_open.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "descriptor_close.h"

namespace pickmate {

const char* const outsideReason = "leads out of the folder";

namespace {

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int mostLinks = 40;
// openat2 gives EAGAIN when a rename raced the resolution; it is tried again.
constexpr int mostRaceRetries = 64;

std::atomic<bool> kernelLacksOpenat2{false};

std::deque<std::string> namesOf(const std::string& path) {
  std::deque<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

int openWithKernel(int folder, const std::string& relative, int flags) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const char* path = relative.empty() ? "." : relative.c_str();
  for (int tries = 0;; ++tries) {
    const long descriptor = ::syscall(SYS_openat2, folder, path, &how, sizeof how);
    if (descriptor >= 0 || errno != EAGAIN || tries == mostRaceRetries) return static_cast<int>(descriptor);
  }
}

// The descriptors of the folders walked into, closed on the way out.
class WalkedFolders {
 public:
  explicit WalkedFolders(int start) : start_(start) {}
  ~WalkedFolders() {
    for (int descriptor : folders_) closeQuietly(descriptor);
  }
  WalkedFolders(const WalkedFolders&) = delete;
  WalkedFolders& operator=(const WalkedFolders&) = delete;

  int current() const { return folders_.empty() ? start_ : folders_.back(); }
  void enter(int descriptor) { folders_.push_back(descriptor); }
  // False at the folder the walk started from: its parent lies outside.
  bool leave() {
    if (folders_.empty()) return false;
    closeQuietly(folders_.back());
    folders_.pop_back();
    return true;
  }

 private:
  int start_;
  std::vector<int> folders_;
};

int failWith(int error) {
  errno = error;
  return -1;
}

// The target of the link `name` in the folder; nothing, with errno, when it
// is no link (EINVAL) or cannot be read.
bool linkTarget(int folder, const std::string& name, std::string& target) {
  char buffer[4096];
  const ssize_t length = ::readlinkat(folder, name.c_str(), buffer, sizeof buffer);
  if (length < 0) return false;
  if (static_cast<std::size_t>(length) == sizeof buffer) {
    errno = ENAMETOOLONG;
    return false;
  }
  target.assign(buffer, static_cast<std::size_t>(length));
  return true;
}

bool isLinkItself(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISLNK(status.st_mode);
}

// Each name opened with O_NOFOLLOW from the folder it lies in, so no link
// is ever followed by the kernel: a link is read and its target walked in
// its place, "..", here, climbing only as far as the folder walked from.
int openByWalk(int folder, const std::string& relative, int flags) {
  WalkedFolders walked(folder);
  std::deque<std::string> names = namesOf(relative);
  int links = 0;
  while (!names.empty()) {
    const std::string name = names.front();
    names.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      if (!walked.leave()) return failWith(EXDEV);
      continue;
    }
    const bool last = names.empty();
    const int descriptor = ::openat(walked.current(), name.c_str(),
                                    last ? flags | O_NOFOLLOW : O_PATH | O_NOFOLLOW | O_CLOEXEC);
    bool isLink = false;
    if (descriptor < 0) {
      // A link as the last name: ELOOP, or ENOTDIR where a folder was asked for.
      if (errno != ELOOP && errno != ENOTDIR) return -1;
      isLink = true;
    } else if (last && !((flags & O_PATH) && isLinkItself(descriptor))) {
      return descriptor;
    } else if (last) {
      closeQuietly(descriptor);  // O_PATH with O_NOFOLLOW opened the link itself
      errno = 0;
      isLink = true;
    } else {
      struct stat status {};
      const int statusError = ::fstat(descriptor, &status) == 0 ? 0 : errno;
      if (statusError == 0 && S_ISDIR(status.st_mode)) {
        walked.enter(descriptor);
        continue;
      }
      closeQuietly(descriptor);
      if (statusError != 0) return failWith(statusError);
      if (!S_ISLNK(status.st_mode)) return failWith(ENOTDIR);
      isLink = true;
    }
    if (isLink) {
      const int openError = errno;
      if (++links > mostLinks) return failWith(ELOOP);
      std::string target;
      if (!linkTarget(walked.current(), name, target)) {
        if (errno != EINVAL) return -1;
        if (last && openError == ENOTDIR) return failWith(ENOTDIR);  // no link: a file where a folder was asked for
        names.push_front(name);  // no link any more: swapped meanwhile, so looked at again
        continue;
      }
      if (target.empty() || target[0] == '/') return failWith(EXDEV);
      std::deque<std::string> targetNames = namesOf(target);
      names.insert(names.begin(), targetNames.begin(), targetNames.end());
    }
  }
  return ::openat(walked.current(), ".", flags);
}

}  // namespace

int openBeneath(int folder, const std::string& relative, int flags, BeneathWay way) {
  if (way == BeneathWay::best && !kernelLacksOpenat2.load(std::memory_order_relaxed)) {
    const int descriptor = openWithKernel(folder, relative, flags);
    if (descriptor >= 0 || errno != ENOSYS) return descriptor;
    kernelLacksOpenat2.store(true, std::memory_order_relaxed);
  }
  return openByWalk(folder, relative, flags);
}

std::string openFailureReason(int error) { return error == EXDEV ? outsideReason : std::strerror(error); }

}  // namespace pickmate
