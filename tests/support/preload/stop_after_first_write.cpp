// Preloaded into a real program, this stops it (SIGSTOP, as a debugger's
// breakpoint would) right after its first write to a file whose name is
// PICKMATE_STOP_AFTER_WRITING, so that a test meets the program in the
// middle of writing that file however busy the machine is, instead of
// racing it there. Every write goes on to the C library's unchanged.
#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool stoppedOnce = false;

bool namesTheFile(int descriptor) {
  const char* name = std::getenv("PICKMATE_STOP_AFTER_WRITING");
  if (!name || !*name) return false;
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash ? slash + 1 : path, name) == 0;
}

// After a write that wrote something: the program stops there, once.
void stopAfter(int descriptor, ssize_t wrote) {
  if (stoppedOnce || wrote <= 0) return;
  const int saved = errno;
  if (namesTheFile(descriptor)) {
    stoppedOnce = true;
    ::raise(SIGSTOP);
  }
  errno = saved;
}

template <typename Call>
Call next(const char* name) {
  return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count) {
  static auto call = next<ssize_t (*)(int, const void*, size_t)>("write");
  const ssize_t wrote = call(descriptor, bytes, count);
  stopAfter(descriptor, wrote);
  return wrote;
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t position) {
  static auto call = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const ssize_t wrote = call(descriptor, bytes, count, position);
  stopAfter(descriptor, wrote);
  return wrote;
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t position) {
  static auto call = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  const ssize_t wrote = call(descriptor, bytes, count, position);
  stopAfter(descriptor, wrote);
  return wrote;
}

}  // extern "C"
