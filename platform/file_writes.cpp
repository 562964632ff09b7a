#include "file_writes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "errno_failure.h"
#include "failure.h"

namespace pickmate {

namespace {

const std::string temporaryPrefix = ".pickmate-new.";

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

// Gives the whole file its name without replacing an entry that exists, and
// leaves no temporary name; errno tells why it failed. A hard link is the
// way; a file system without hard links (FAT) renames instead, with the same
// refusal of an existing name.
bool giveName(const std::string& temporary, const std::string& name) {
  bool linked = ::linkat(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
  if (!linked && (errno == EPERM || errno == EOPNOTSUPP) &&
      ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  removeQuietly(temporary);
  return linked;
}

}  // namespace

void writeAllAt(int descriptor, std::string_view bytes, off_t& position,
                const std::function<int(std::size_t offset)>& failureAt) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = pwrite(descriptor, bytes.data() + done, bytes.size() - done, position);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) throwErrnoFailure(errno, failureAt(done), "write");
    if (wrote == 0) throw DosFailure(failure::diskFull, failureAt(done), "nothing written");
    done += static_cast<std::size_t>(wrote);
    position += wrote;
  }
}

bool isTemporaryName(const std::string& name) { return name.starts_with(temporaryPrefix); }

NewFile createWholeFile(const std::string& name, const FileText& text) {
  // O_EXCL on a fresh name: a regular file of this run's, so nothing needs
  // checking afterwards; O_NOFOLLOW as for every write.
  std::string temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
    temporary = nextTemporaryName();
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0 && errno != EEXIST) return NewFile::refused;
  }
  if (descriptor < 0) return NewFile::refused;

  off_t position = 0;
  try {
    writeAllAt(descriptor, text.bytes(), position, [&text](std::size_t offset) { return text.locationAt(offset); });
  } catch (...) {
    ::close(descriptor);
    removeQuietly(temporary);
    throw;
  }
  // Linux releases the descriptor even when close reports EINTR, so that is no failure.
  if (::close(descriptor) != 0 && errno != EINTR) {
    int error = errno;
    removeQuietly(temporary);
    throwErrnoFailure(error, location::fileClose, "close");
  }

  if (giveName(temporary, name)) return NewFile::created;
  return errno == EEXIST ? NewFile::nameTaken : NewFile::refused;
}

}  // namespace pickmate
