// Preloaded into a real program, this makes every open of a file without a
// name (O_TMPFILE) fail with EOPNOTSUPP, as FAT and some network file
// systems answer it, so the programs take their path for such a file system
// on any disk. With PICKMATE_NO_HARD_LINKS set, every hard link fails with
// EPERM too, as on FAT. Each refusal appends a line to the file named by
// PICKMATE_REFUSALS_LOG, when it is set, so a test knows the path was taken.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string>

namespace {

bool asksForNoName(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

// Straight to the kernel: through open it would come here again.
void noteRefusal(const char* what) {
  int saved = errno;
  if (const char* log = std::getenv("PICKMATE_REFUSALS_LOG")) {
    int descriptor = static_cast<int>(
        ::syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (descriptor >= 0) {
      std::string line = std::string(what) + " refused\n";
      ssize_t ignored = ::write(descriptor, line.data(), line.size());
      (void)ignored;
      ::close(descriptor);
    }
  }
  errno = saved;
}

// Fails the call with the reason such a file system gives, noted as `what`.
int refuse(const char* what, int reason) {
  noteRefusal(what);
  errno = reason;
  return -1;
}

bool hardLinksRefused() { return std::getenv("PICKMATE_NO_HARD_LINKS") != nullptr; }

using OpenAt = int (*)(int, const char*, int, ...);

// The mode is there only when the flags ask for one.
mode_t modeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) || asksForNoName(flags) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// Every form of open comes here: a file without a name is refused, any other
// open goes on to the C library's.
int openThrough(int directory, const char* path, int flags, mode_t mode) {
  if (asksForNoName(flags)) return refuse("O_TMPFILE", EOPNOTSUPP);
  static auto next = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat"));
  if (!next) {
    errno = ENOSYS;
    return -1;
  }
  return next(directory, path, flags, mode);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return openThrough(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return openThrough(AT_FDCWD, path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return openThrough(directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return openThrough(directory, path, flags, mode);
}

using LinkAt = int (*)(int, const char*, int, const char*, int);

int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
  if (hardLinksRefused()) return refuse("link", EPERM);
  static auto next = reinterpret_cast<LinkAt>(::dlsym(RTLD_NEXT, "linkat"));
  if (!next) {
    errno = ENOSYS;
    return -1;
  }
  return next(fromDirectory, from, toDirectory, to, flags);
}

int link(const char* from, const char* to) { return linkat(AT_FDCWD, from, AT_FDCWD, to, 0); }

// The checked forms that _FORTIFY_SOURCE compiles an open into.
int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open(path, flags); }
int __openat_2(int directory, const char* path, int flags) { return openat(directory, path, flags); }

}  // extern "C"
