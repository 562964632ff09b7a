#include "dos_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "beneath_open.h"
#include "descriptor_close.h"
#include "entry_refusal.h"
#include "errno_failure.h"
#include "failure.h"
#include "file_writes.h"
#include "menu_system.h"

namespace pickmate {

namespace {

constexpr std::size_t readAheadSize = 4096;
constexpr std::size_t readChunkSize = 65536;
constexpr char carriageReturn = 13;
constexpr char lineFeed = 10;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

const char* const notANameReason = "not a file name of the current directory";
// A DOS name holds no path: anything that could reach outside the current
// directory (a "/" anywhere, so "../x" and "/etc/passwd" too) or that the
// system would cut short (a NUL) is no name at all.
bool isPlainName(const Text& name) {
  return !name.empty() && name.find('/') == Text::npos && name.find('\0') == Text::npos;
}

// A new file gets its name as a DOS disk would hold it: a to z in upper case.
std::string nameOfNewFile(const Text& name) { return upperCase(name); }

bool isReadOnlyFile(const struct stat& status) {
  return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Why the current directory takes no new entry and gives none up: empty when
// it does. Root passes, as it would pass the real call.
std::string folderWriteRefusal() {
  if (::faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS) == 0) return "";
  return std::strerror(errno);
}

mode_t currentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Every name is opened beneath the current directory: a link that leads out
// of it is refused, so a definition, template or placeholder that is a link
// to a host file never gets that file's bytes into the folder.
int openInCurrentDirectory(const std::string& name, int flags) { return openBeneath(AT_FDCWD, name, flags); }

CurrentDirectoryReader currentDirectory;  // holds no state, so every file system can share it

}  // namespace

DosFileSystem::DosFileSystem() : DosFileSystem(currentDirectory) {}

DosFileSystem::DosFileSystem(DirectoryReader& reader) : reader_(reader) {}

void DosFileSystem::readAsNamed(const Text& name) { readAsNamed_ = upperCase(name); }

DosFileSystem::~DosFileSystem() {
  try {
    closeAll();
  } catch (...) {
    // Writes are never held back, so a failing close at the end loses nothing.
  }
}

std::optional<FileHandle> DosFileSystem::openForReading(const Text& name) {
  return open(name, Mode::reading, false);
}

std::optional<FileHandle> DosFileSystem::openForWriting(const Text& name) { return open(name, Mode::writing, true); }

std::optional<FileHandle> DosFileSystem::openForUpdate(const Text& name, bool createWhenMissing) {
  return open(name, Mode::update, createWhenMissing);
}

DirectoryIndex& DosFileSystem::index() {
  if (!index_) readDirectory();
  return *index_;
}

// Temporary names are never menu files, so they stay out of the index; none
// is removed here, as it may be another run's or the user's own.
void DosFileSystem::readDirectory() {
  index_.emplace();
  for (const std::string& name : reader_.namesOfCurrentDirectory()) {
    if (!isTemporaryName(name)) index_->add(name);
  }
}

bool DosFileSystem::exists(const Text& name) { return isPlainName(name) && index().spellingOf(name).has_value(); }

bool DosFileSystem::createWhole(const Text& name, const FileText& text) {
  if (!isPlainName(name)) {
    failureReason_ = notANameReason;
    return false;
  }
  if (exists(name)) {
    failureReason_ = std::strerror(EEXIST);
    return false;
  }
  const std::string dosName = nameOfNewFile(name);
  NewFile outcome;
  try {
    outcome = createWholeFile(dosName, text);
  } catch (DosFailure& failure) {
    failure.nameFile(dosName);
    throw;
  }
  if (outcome != NewFile::created) failureReason_ = std::strerror(outcome == NewFile::nameTaken ? EEXIST : errno);
  if (outcome != NewFile::refused) index().add(dosName);  // ours, or one that appeared meanwhile
  return outcome == NewFile::created;
}

std::vector<Text> DosFileSystem::names() { return index().spellings(); }

bool DosFileSystem::remove(const Text& name) {
  std::optional<std::string> spelling = isPlainName(name) ? index().spellingOf(name) : std::nullopt;
  if (!spelling) {
    failureReason_ = std::strerror(ENOENT);
    return false;
  }
  if (isReadOnly(name)) {
    failureReason_ = readOnlyReason;
    return false;
  }
  if (::unlink(spelling->c_str()) != 0) {
    failureReason_ = std::strerror(errno);
    return false;
  }
  index().remove(*spelling);
  return true;
}

bool DosFileSystem::isReadOnly(const Text& name) {
  std::optional<std::string> spelling = isPlainName(name) ? index().spellingOf(name) : std::nullopt;
  struct stat status {};
  return spelling && ::lstat(spelling->c_str(), &status) == 0 && isReadOnlyFile(status);
}

Text DosFileSystem::refusalOfOpening(const Text& name, bool forUpdate, bool createWhenMissing) {
  if (!isPlainName(name)) return notANameReason;
  std::optional<std::string> known = index().spellingOf(name);
  if (!known) return createWhenMissing ? folderWriteRefusal() : std::strerror(ENOENT);
  // The open of the real call, without its emptying: a write access opens
  // nothing that the real open would refuse, and changes nothing.
  int descriptor =
      openInCurrentDirectory(*known, (forUpdate ? O_RDWR : O_WRONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (descriptor < 0) return openFailureReason(errno);
  struct stat status {};
  std::string refusal = fstat(descriptor, &status) != 0 ? std::strerror(errno) : writeRefusalOf(status);
  closeQuietly(descriptor);
  return refusal;
}

Text DosFileSystem::refusalOfNewEntry(const Text& name) {
  if (!isPlainName(name)) return notANameReason;
  return folderWriteRefusal();
}

Text DosFileSystem::refusalOfReplacing(const Text& name) {
  if (!isPlainName(name)) return notANameReason;
  std::optional<std::string> known = index().spellingOf(name);
  struct stat status {};
  if (known && ::lstat(known->c_str(), &status) == 0) {
    std::string refusal = writeRefusalOf(status);
    if (!refusal.empty()) return refusal;
  }
  return folderWriteRefusal();
}

Text DosFileSystem::refusalOfRemoving(const Text& name) {
  std::optional<std::string> spelling = isPlainName(name) ? index().spellingOf(name) : std::nullopt;
  if (!spelling) return std::strerror(ENOENT);
  if (isReadOnly(name)) return readOnlyReason;
  struct stat status {};
  if (::lstat(spelling->c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return std::strerror(EISDIR);  // as unlink says
  return folderWriteRefusal();
}

FileHandle DosFileSystem::adopt(int descriptor, const Text& name) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) {
    int error = errno;
    closeQuietly(descriptor);
    throwErrnoFailure(error, location::fileOpen, "open", name);
  }
  FileHandle handle = nextHandle_++;
  OpenFile& opened = files_[handle];
  opened.name = name;
  opened.descriptor = descriptor;
  opened.length = status.st_size;
  return handle;
}

std::optional<FileHandle> DosFileSystem::failedOpen(const std::string& reason) {
  failureReason_ = reason;
  return std::nullopt;
}

bool DosFileSystem::replaceWhole(const Text& name, const FileText& text) {
  if (!isPlainName(name)) {
    failureReason_ = notANameReason;
    return false;
  }
  std::optional<std::string> known = index().spellingOf(name);
  const std::string target = known ? *known : nameOfNewFile(name);
  mode_t permissions = 0666 & ~currentUmask();
  struct stat status {};
  if (::lstat(target.c_str(), &status) == 0) {
    failureReason_ = writeRefusalOf(status);
    if (!failureReason_.empty()) return false;
    permissions = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    failureReason_ = std::strerror(errno);
    return false;
  }
  bool replaced;
  try {
    replaced = replaceWithWholeFile(target, text, permissions);
  } catch (DosFailure& failure) {
    failure.nameFile(target);
    throw;
  }
  if (!replaced) {
    failureReason_ = std::strerror(errno);
    return false;
  }
  index().add(target);
  return true;
}

// Decisions for hostile directory entries, all of them a failed open:
// - only regular files (or symlinks to them) are opened; a directory, FIFO,
//   socket or device is refused after fstat, and O_NONBLOCK keeps the open
//   of a FIFO from hanging until the check; it stays set, as it changes
//   nothing for a regular file;
// - a missing file is created with O_EXCL, so a dangling symlink can never
//   make a file appear outside the current directory; a file so created is a
//   regular, empty and writable one, so it needs no check;
// - for writing and update a symlink is never followed (O_NOFOLLOW), so a
//   write cannot land in a file outside the current directory; reading
//   still follows one to a regular file;
// - emptying for writing happens only after the checks (ftruncate, not
//   O_TRUNC), so nothing is emptied that is then refused;
// - a file without any write permission bit is read-only, as under DOS, even
//   for root, who could otherwise write it;
// - a file with more than one link is not written: its other name may lie
//   outside the current directory, and it would change there too;
// - O_CLOEXEC, so no program started later inherits an open file.
std::optional<FileHandle> DosFileSystem::open(const Text& name, Mode mode, bool createWhenMissing) {
  if (!isPlainName(name)) return failedOpen(notANameReason);
  int access = mode == Mode::reading ? O_RDONLY : mode == Mode::writing ? O_WRONLY : O_RDWR;
  int flags = access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (mode != Mode::reading) flags |= O_NOFOLLOW;
  bool created = false;
  int descriptor = openKnownOrGiven(name, flags, createWhenMissing, created);
  if (descriptor < 0) return failedOpen(openFailureReason(errno));

  struct stat status {};
  if (!created) {
    std::string refusal;
    if (fstat(descriptor, &status) != 0) refusal = std::strerror(errno);
    else refusal = mode == Mode::reading ? readRefusalOf(status) : writeRefusalOf(status);
    if (refusal.empty() && mode == Mode::writing && ftruncate(descriptor, 0) != 0) refusal = std::strerror(errno);
    if (!refusal.empty()) {
      closeQuietly(descriptor);
      return failedOpen(refusal);
    }
  }
  FileHandle handle = nextHandle_++;
  OpenFile& opened = files_[handle];
  opened.name = name;
  opened.descriptor = descriptor;
  opened.length = created || mode == Mode::writing ? 0 : status.st_size;
  return handle;
}

// DOS names ignore case, Linux names do not: the spelling the directory
// holds, else the name as given, created when missing and allowed. One open
// in the usual case; an entry that went away behind the program's back makes
// the directory be read again.
int DosFileSystem::openKnownOrGiven(const Text& name, int flags, bool createWhenMissing, bool& created) {
  std::optional<std::string> known = index().spellingOf(name);
  auto openName = [this, &name, flags](const std::string& spelling) {
    const bool asNamed = (flags & O_ACCMODE) == O_RDONLY && upperCase(name) == readAsNamed_;
    return asNamed ? ::open(spelling.c_str(), flags) : openInCurrentDirectory(spelling, flags);
  };
  if (known) {
    int descriptor = openName(*known);
    if (descriptor >= 0 || errno != ENOENT) return descriptor;
    readDirectory();
    std::optional<std::string> now = index().spellingOf(name);
    if (now && now != known) return openName(*now);
    if (now) return -1;
  }
  if (createWhenMissing) {
    const std::string dosName = nameOfNewFile(name);
    // O_EXCL follows no link, and a plain name has no folder to swap.
    int descriptor = ::open(dosName.c_str(), (flags & ~O_NONBLOCK) | O_CREAT | O_EXCL, 0666);
    created = descriptor >= 0;
    if (created || errno != EEXIST) {
      if (created) index().add(dosName);
      return descriptor;
    }
  }
  int descriptor = openName(name);  // one that appeared since the directory was read
  if (descriptor >= 0) index().add(name);
  return descriptor;
}

DosFileSystem::OpenFile& DosFileSystem::openFile(FileHandle file, int where) {
  auto found = files_.find(file);
  if (found == files_.end()) throw DosFailure(failure::improperArgument, where, "no open file with this handle");
  return found->second;
}

// The next byte without taking it, -1 at the physical end.
int DosFileSystem::peekByte(OpenFile& file, int where) {
  if (file.readAheadUsed == file.readAhead.size()) {
    file.readAhead.resize(readAheadSize);
    file.readAheadUsed = 0;
    ssize_t got;
    do {
      got = pread(file.descriptor, file.readAhead.data(), readAheadSize, file.position);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      int error = errno;
      file.readAhead.clear();
      throwErrnoFailure(error, where, "read", file.name);
    }
    file.readAhead.resize(static_cast<std::size_t>(got));
    if (got == 0) return -1;
  }
  return static_cast<unsigned char>(file.readAhead[file.readAheadUsed]);
}

bool DosFileSystem::atEnd(FileHandle file) {
  OpenFile& opened = openFile(file, location::fileAtEnd);
  int next = peekByte(opened, location::fileAtEnd);
  return next < 0 || next == endOfFileByte;
}

Text DosFileSystem::readLine(FileHandle file) {
  OpenFile& opened = openFile(file, location::fileReadLine);
  auto take = [&opened] {
    ++opened.readAheadUsed;
    ++opened.position;
  };
  int next = peekByte(opened, location::fileReadLine);
  if (next < 0 || next == endOfFileByte) throw DosFailure(failure::readPastEnd, location::fileReadLine, "line read at the end", opened.name);
  // Editors on Linux may start a UTF-8 file with a byte-order mark; it is no text.
  if (opened.position == 0 &&
      opened.readAhead.compare(opened.readAheadUsed, byteOrderMark.size(), byteOrderMark) == 0) {
    for (std::size_t i = 0; i < byteOrderMark.size(); ++i) take();
    next = peekByte(opened, location::fileReadLine);
  }
  Text line;
  opened.lastLineCut = false;
  // Past the longest line the rest of it is dropped: read as a line of its
  // own, the tail of a long comment could become a statement. A Linux
  // file ends its lines with a lone LF; after a CR, the LFs belong to the
  // CR's line end.
  while (next >= 0 && next != endOfFileByte && next != carriageReturn && next != lineFeed) {
    if (line.size() < longestLineBytes) line += static_cast<char>(next);
    else opened.lastLineCut = true;
    take();
    next = peekByte(opened, location::fileReadLine);
  }
  if (next == carriageReturn) {
    take();
    while (peekByte(opened, location::fileReadLine) == lineFeed) take();
  } else if (next == lineFeed) {
    take();
  }
  return line;
}

bool DosFileSystem::lastLineWasCut(FileHandle file) { return openFile(file, location::fileReadLine).lastLineCut; }

// One pwrite per piece of text (more only when the system takes part of
// it), so what was written stays in the file even if the program dies next.
void DosFileSystem::writeAll(FileHandle file, const Text& bytes, int where) {
  OpenFile& opened = openFile(file, where);
  opened.readAhead.clear();
  opened.readAheadUsed = 0;
  try {
    writeAllAt(opened.descriptor, bytes, opened.position, where);
  } catch (DosFailure& failure) {
    opened.length = std::max(opened.length, opened.position);
    failure.nameFile(opened.name);
    throw;
  }
  opened.length = std::max(opened.length, opened.position);
}

void DosFileSystem::writeWhole(FileHandle file, const FileText& text) {
  writeAll(file, text.bytes(), location::fileWrite);
}

void DosFileSystem::writeBytes(FileHandle file, const Text& bytes) { writeAll(file, bytes, location::fileWriteBytes); }

void DosFileSystem::seek(FileHandle file, long position) {
  OpenFile& opened = openFile(file, location::fileSeek);
  if (position < 0) throw DosFailure(failure::improperArgument, location::fileSeek, "negative file position");
  opened.position = static_cast<off_t>(position);
  opened.readAhead.clear();
  opened.readAheadUsed = 0;
}

Text DosFileSystem::readBytes(FileHandle file, int count) {
  OpenFile& opened = openFile(file, location::fileReadBytes);
  if (count < 0) throw DosFailure(failure::improperArgument, location::fileReadBytes, "negative byte count");
  opened.readAhead.clear();
  opened.readAheadUsed = 0;
  Text bytes;
  auto wanted = static_cast<std::size_t>(count);
  while (bytes.size() < wanted) {
    std::size_t start = bytes.size();
    std::size_t piece = std::min(wanted - start, readChunkSize);
    bytes.resize(start + piece);
    ssize_t got = pread(opened.descriptor, bytes.data() + start, piece, opened.position);
    if (got < 0 && errno == EINTR) {
      bytes.resize(start);
      continue;
    }
    if (got < 0) throwErrnoFailure(errno, location::fileReadBytes, "read", opened.name);
    bytes.resize(start + static_cast<std::size_t>(got));
    opened.position += got;
    if (got == 0) break;
  }
  return bytes;
}

long DosFileSystem::length(FileHandle file) {
  return static_cast<long>(openFile(file, location::fileLength).length);
}

void DosFileSystem::close(FileHandle file) {
  OpenFile& opened = openFile(file, location::fileClose);
  int descriptor = opened.descriptor;
  const std::string name = opened.name;
  files_.erase(file);
  if (int error = closeDescriptor(descriptor)) throwErrnoFailure(error, location::fileClose, "close", name);
}

void DosFileSystem::closeAll() {
  std::map<FileHandle, OpenFile> closing;
  closing.swap(files_);
  int firstError = 0;
  std::string firstName;
  for (auto& [handle, opened] : closing) {
    int error = closeDescriptor(opened.descriptor);
    if (error != 0 && firstError == 0) {
      firstError = error;
      firstName = opened.name;
    }
  }
  if (firstError != 0) throwErrnoFailure(firstError, location::fileCloseAll, "close", firstName);
}

}  // namespace pickmate
