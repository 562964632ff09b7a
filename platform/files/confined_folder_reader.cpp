/*
 * Serves reads and listings of files beneath one folder, whose descriptor is opened in the
 * constructor and kept until destruction. A path is first made relative to that folder by text
 * alone, then resolved from the descriptor by openBeneath, which has the last word on what lies
 * outside. A handle is the descriptor itself, and descriptors_ holds those given out and not yet
 * closed. Failures to open or list come back as a refusal text, not an exception.
 */
#include "confined_folder_reader.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptor_close.h"

namespace pickmate {

namespace {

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

FolderReader::Listing unlisted(std::string why) {
  FolderReader::Listing listing;
  listing.refusal = std::move(why);
  return listing;
}

}  // namespace

ConfinedFolderReader::ConfinedFolderReader(std::filesystem::path folder, BeneathWay way)
    : folder_(std::move(folder)), way_(way) {
  // The folder itself as the user named it, links and all: the wall is beneath it.
  folderDescriptor_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  // Construction still succeeds; open and list check the descriptor first and answer with this
  // reason.
  if (folderDescriptor_ < 0) folderFailure_ = std::strerror(errno);
}

ConfinedFolderReader::~ConfinedFolderReader() {
  for (int descriptor : descriptors_) closeDescriptor(descriptor);
  if (folderDescriptor_ >= 0) closeQuietly(folderDescriptor_);
}

// Works on the text alone and touches no disk. With the folder "menus", "menus/sub/a.txt" gives
// "sub/a.txt", while "menus/../x" gives "../x" and is refused. A climb further in, as in
// "sub/../../x", passes here and is left to openBeneath, which fails it with EXDEV.
std::optional<std::string> ConfinedFolderReader::relativeOf(const std::filesystem::path& path) const {
  const std::filesystem::path relative = path.lexically_relative(folder_);
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  const std::string text = relative.string();
  if (text == ".." || text.starts_with("../")) return std::nullopt;
  return text;
}

int ConfinedFolderReader::openInside(const std::string& relative, int flags) const {
  return openBeneath(folderDescriptor_, relative, flags | O_CLOEXEC, way_);
}

FolderReader::Opened ConfinedFolderReader::open(const std::filesystem::path& file) {
  if (folderDescriptor_ < 0) return refused("lies in a folder that cannot be opened: " + folderFailure_);
  const std::optional<std::string> relative = relativeOf(file);
  if (!relative) return refused(outsideReason);
  // Looked at before the open, so that no device is ever opened.
  const int looked = openInside(*relative, O_PATH);
  if (looked < 0) return refused(openFailureReason(errno));
  struct stat before {};
  const int lookError = ::fstat(looked, &before) == 0 ? 0 : errno;
  closeQuietly(looked);
  if (lookError != 0) return refused(std::strerror(lookError));
  if (std::string kind = kindRefusal(before.st_mode); !kind.empty()) return refused(kind);
  const int descriptor = openInside(*relative, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return refused(openFailureReason(errno));
  struct stat status {};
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
  // Only a descriptor that open gave out and close has not taken back is read, so a stale handle
  // cannot reach some other open file of the process.
  if (!descriptors_.count(file)) return std::nullopt;
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t got = ::pread(file, into.data() + done, into.size() - done, static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    // The end of the file gives a short count, not a failure: 10 bytes asked of a 6-byte file from
    // position 0 take one pread of 6 and one of 0, and 6 is returned.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void ConfinedFolderReader::close(Handle file) {
  // A second close of the same handle does nothing; the system may have reused the number for
  // another file by then.
  if (descriptors_.erase(file)) closeDescriptor(file);
}

FolderReader::Listing ConfinedFolderReader::list(const std::filesystem::path& folder) {
  if (folderDescriptor_ < 0) return unlisted(folderFailure_);
  const std::optional<std::string> relative = relativeOf(folder);
  if (!relative) return unlisted(outsideReason);
  const int descriptor = openInside(*relative, O_RDONLY | O_DIRECTORY | O_NONBLOCK);
  if (descriptor < 0) return unlisted(openFailureReason(errno));
  // On success the directory stream owns the descriptor and closedir closes it; only a failed
  // fdopendir leaves it to be closed here.
  DIR* directory = ::fdopendir(descriptor);
  if (!directory) {
    const int error = errno;
    closeQuietly(descriptor);
    return unlisted(std::strerror(error));
  }
  Listing listing;
  // readdir returns null both at the end and on an error, and only errno tells them apart, so it
  // must start at zero.
  errno = 0;
  while (dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") listing.names.push_back(name);
  }
  // Read before closedir, which may change errno. Names gathered before the error stay in the
  // listing beside the refusal.
  if (errno != 0) listing.refusal = std::strerror(errno);
  ::closedir(directory);
  return listing;
}

}  // namespace pickmate
