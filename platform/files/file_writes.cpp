#include "file_writes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptor_close.h"
#include "entry_refusal.h"
#include "errno_failure.h"
#include "failure.h"

namespace pickmate {

namespace {

const std::string temporaryPrefix = ".pickmate-new.";
constexpr int namingAttempts = 100;

// The process number is asked once: a new name costs no extra call. A forked
// child that shares it only meets an existing name and takes the next one.
std::string nextTemporaryName() {
  static const std::string owner = std::to_string(getpid());
  static unsigned long counter = 0;
  return temporaryPrefix + owner + "." + std::to_string(++counter);
}

void removeQuietly(const std::string& name) {
  int saved = errno;
  ::unlink(name.c_str());
  errno = saved;
}

// A file being written: without a name when the file system allows it, else
// under a temporary name of this run's.
struct PendingFile {
  int descriptor = -1;
  std::string temporaryName;  // empty for a file without a name

  bool hasName() const { return !temporaryName.empty(); }
  // Closes it; a named one loses its name too. Nothing is left of it.
  void discard() {
    if (descriptor >= 0) closeQuietly(descriptor);
    descriptor = -1;
    if (hasName()) removeQuietly(temporaryName);
    temporaryName.clear();
  }
};

// O_EXCL on a fresh name: a regular file of this run's, so nothing needs
// checking afterwards; O_NOFOLLOW as for every write. False, with errno, when
// the directory takes no new file.
bool openPending(PendingFile& pending) {
  pending.descriptor = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (pending.descriptor >= 0) return true;
  // No O_TMPFILE on this file system (or this kernel): a name is needed.
  for (int attempt = 0; attempt < namingAttempts; ++attempt) {
    std::string name = nextTemporaryName();
    pending.descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (pending.descriptor >= 0) {
      pending.temporaryName = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void writeText(PendingFile& pending, const FileText& text) {
  off_t position = 0;
  try {
    writeAllAt(pending.descriptor, text.bytes(), position, location::fileWrite);
  } catch (...) {
    pending.discard();
    throw;
  }
}

// Gives a file without a name the name; fails with EEXIST when the name is
// taken. The descriptor is enough for a process allowed to link any file;
// any other goes through /proc.
bool linkUnnamed(int descriptor, const std::string& name) {
  if (::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  std::string viaProc = "/proc/self/fd/" + std::to_string(descriptor);
  return ::linkat(AT_FDCWD, viaProc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives the whole file its name without replacing an entry that exists;
// errno tells why it failed. A named one is hard-linked, or renamed on a file
// system without hard links (FAT), with the same refusal of an existing name.
bool nameWithoutReplacing(PendingFile& pending, const std::string& name) {
  if (!pending.hasName()) return linkUnnamed(pending.descriptor, name);
  bool linked = ::linkat(AT_FDCWD, pending.temporaryName.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
  if (!linked && (errno == EPERM || errno == EOPNOTSUPP) &&
      ::renameat2(AT_FDCWD, pending.temporaryName.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
    pending.temporaryName.clear();
    return true;
  }
  removeQuietly(pending.temporaryName);
  pending.temporaryName.clear();
  return linked;
}

// A file without a name gets a temporary one of this run's first, for the rename.
bool giveTemporaryName(PendingFile& pending) {
  for (int attempt = 0; attempt < namingAttempts && !pending.hasName(); ++attempt) {
    std::string name = nextTemporaryName();
    if (linkUnnamed(pending.descriptor, name)) pending.temporaryName = std::move(name);
    else if (errno != EEXIST) return false;
  }
  return pending.hasName();
}

void closeOrThrow(int descriptor, const std::function<void()>& undo) {
  if (int error = closeDescriptor(descriptor)) {
    undo();
    throwErrnoFailure(error, location::fileClose, "close");
  }
}

}  // namespace

void writeAllAt(int descriptor, std::string_view bytes, off_t& position, int where) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = pwrite(descriptor, bytes.data() + done, bytes.size() - done, position);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) throwErrnoFailure(errno, where, "write");
    if (wrote == 0) throw DosFailure(failure::diskFull, where, "nothing written");
    done += static_cast<std::size_t>(wrote);
    position += wrote;
  }
}

bool isTemporaryName(const std::string& name) { return name.starts_with(temporaryPrefix); }

NewFile createWholeFile(const std::string& name, const FileText& text) {
  PendingFile pending;
  if (!openPending(pending)) return NewFile::refused;
  writeText(pending, text);
  bool named = nameWithoutReplacing(pending, name);
  int error = errno;
  if (!named) {
    pending.discard();
    return error == EEXIST ? NewFile::nameTaken : NewFile::refused;
  }
  closeOrThrow(pending.descriptor, [&name] { removeQuietly(name); });
  return NewFile::created;
}

bool replaceWithWholeFile(const std::string& name, const FileText& text, mode_t permissions) {
  PendingFile pending;
  if (!openPending(pending)) return false;
  writeText(pending, text);
  // The new file has the old one's permissions, not those the umask leaves.
  if (::fchmod(pending.descriptor, permissions) != 0 || !giveTemporaryName(pending)) {
    pending.discard();
    return false;
  }
  const std::string temporary = pending.temporaryName;
  closeOrThrow(pending.descriptor, [&temporary] { removeQuietly(temporary); });
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    removeQuietly(temporary);
    return false;
  }
  return true;
}

// The entry is looked at before the open (a FIFO would hold even the open
// of a writer without O_NONBLOCK) and again on the descriptor, and written
// only once both say it is a file of its own. The bytes go over the old ones
// and the file is then cut to their length, rather than emptied first: a
// file written again at the same size (a shot taken again) keeps its blocks
// instead of giving them back to the file system and asking for them anew.
std::string writeNamedFile(const std::filesystem::path& file, std::string_view bytes) {
  struct stat status {};
  if (::lstat(file.c_str(), &status) == 0) {
    if (std::string refusal = writeRefusalOf(status); !refusal.empty()) return refusal;
  }
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno == ELOOP ? symlinkReason : std::strerror(errno);
  std::string refusal = ::fstat(descriptor, &status) != 0 ? std::strerror(errno) : writeRefusalOf(status);
  for (std::size_t written = 0; refusal.empty() && written < bytes.size();) {
    const ssize_t put = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (put > 0) written += static_cast<std::size_t>(put);
    else if (errno != EINTR) refusal = std::strerror(errno);
  }
  if (refusal.empty() && ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) {
    refusal = std::strerror(errno);
  }
  if (::close(descriptor) != 0 && refusal.empty()) refusal = std::strerror(errno);
  return refusal;
}

}  // namespace pickmate
