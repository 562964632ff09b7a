/*
 * Mounts a small tmpfs and changes its size, access or free space while a test runs. A failed
 * mount is kept as text rather than thrown, so callers check failure() before relying on the
 * limits.
 */
#include "small_file_system.h"

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pickmate::testing {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t page = 4096;
}  // namespace

SmallFileSystem::SmallFileSystem(const fs::path& where, const char* size) : path_(where) {
  fs::create_directory(path_);
  std::string options = std::string(size) + ",mode=0755";
  if (::mount("pickmate-robust", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    failure_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  }
}

SmallFileSystem::~SmallFileSystem() {
  // Unmounts only what was mounted; MNT_DETACH works even while files there are still open.
  if (failure_.empty()) ::umount2(path_.c_str(), MNT_DETACH);
}

bool SmallFileSystem::remountReadOnly() {
  return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool SmallFileSystem::resize(const char* size) { return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT, size) == 0; }

void SmallFileSystem::leavePagesFree(std::size_t pages) {
  fs::path filler = path_ / "FILLER";
  FILE* out = std::fopen(filler.c_str(), "wb");
  const std::string bytes(page, 'f');
  // Flushing after each page makes a full disk show up here and end the loop.
  while (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0) {
  }
  std::fclose(out);
  // Rounds down to whole pages, then cuts: 10000 bytes become 8192, and freeing one page leaves
  // 4096. The min stops the unsigned subtraction from wrapping.
  std::uintmax_t filled = fs::file_size(filler) / page * page;
  fs::resize_file(filler, filled - std::min<std::uintmax_t>(filled, pages * page));
}

}  // namespace pickmate::testing
