#include "confined_folder_reader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptor_close.h"

namespace pickmate {

namespace {

const char* const outsideRefusal = "leads out of the folder";

// The path with every symbolic link and "." or ".." resolved; empty, with errno, when it cannot be.
std::string realPathOf(const std::filesystem::path& path) {
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) return "";
  return resolved;
}

bool isInside(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path.compare(0, folder.size(), folder) == 0 && path.size() > folder.size() && path[folder.size()] == '/';
}

// Why an entry of this kind is no file to read; empty for a regular file.
std::string kindRefusal(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is no regular file";
}

FolderReader::Opened refused(std::string why) {
  FolderReader::Opened opened;
  opened.refusal = std::move(why);
  return opened;
}

}  // namespace

ConfinedFolderReader::ConfinedFolderReader(std::filesystem::path folder) : folder_(std::move(folder)) {
  realFolder_ = realPathOf(folder_);
  if (realFolder_.empty()) folderFailure_ = std::strerror(errno);
}

ConfinedFolderReader::~ConfinedFolderReader() {
  for (int descriptor : descriptors_) closeDescriptor(descriptor);
}

FolderReader::Opened ConfinedFolderReader::open(const std::filesystem::path& file) {
  if (realFolder_.empty()) return refused("lies in a folder that cannot be resolved: " + folderFailure_);
  const std::string real = realPathOf(file);
  if (real.empty()) return refused(std::strerror(errno));
  if (!isInside(real, realFolder_)) return refused(outsideRefusal);
  // Looked at before the open, so that no device is ever opened.
  struct stat status {};
  if (::stat(real.c_str(), &status) != 0) return refused(std::strerror(errno));
  if (std::string kind = kindRefusal(status.st_mode); !kind.empty()) return refused(kind);
  const int descriptor = ::open(real.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return refused(std::strerror(errno));
  if (::fstat(descriptor, &status) != 0 || !kindRefusal(status.st_mode).empty()) {
    const std::string why = kindRefusal(status.st_mode);
    closeQuietly(descriptor);
    return refused(why.empty() ? std::strerror(errno) : why);
  }
  descriptors_.insert(descriptor);
  Opened opened;
  opened.handle = descriptor;
  return opened;
}

std::optional<std::size_t> ConfinedFolderReader::read(Handle file, std::uint64_t position,
                                                      std::span<std::uint8_t> into) {
  if (!descriptors_.count(file)) return std::nullopt;
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t got = ::pread(file, into.data() + done, into.size() - done, static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void ConfinedFolderReader::close(Handle file) {
  if (descriptors_.erase(file)) closeDescriptor(file);
}

}  // namespace pickmate
