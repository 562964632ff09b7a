/*
 * Lays a run's changes, held in memory, over a folder that supplies everything unchanged. changes_
 * maps an upper-case name to a memfd or to a removal mark, and a name without an entry there falls
 * through to folder_. Opening an untouched name to write asks folder_ for a refusal first, then
 * fills a memfd. folder_ adopts a duplicate of that descriptor, so one set of handles serves both
 * real and held files. Refusals leave their text in failureReason_.
 */
#include "trial_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "descriptor_close.h"
#include "errno_failure.h"
#include "failure.h"
#include "file_writes.h"

namespace pickmate {

namespace {

// The builder reads and writes its files at positions below 32768 (its
// positions are 16-bit); a longer file opened for update is held in memory
// that far, with its length kept.
constexpr long mostHeld = 1L << 20;

}  // namespace

TrialFileSystem::~TrialFileSystem() {
  for (auto& [name, change] : changes_) {
    if (change.memory >= 0) closeQuietly(change.memory);
  }
}

// Null means the trial has not touched the name. A removed name still yields an entry, with memory
// -1, so callers must tell the two apart.
TrialFileSystem::Change* TrialFileSystem::changeOf(const Text& name) {
  auto found = changes_.find(upperCase(name));
  return found == changes_.end() ? nullptr : &found->second;
}

std::optional<FileHandle> TrialFileSystem::refused(const Text& reason) {
  failureReason_ = reason;
  return std::nullopt;
}

bool TrialFileSystem::exists(const Text& name) {
  const Change* change = changeOf(name);
  return change ? change->memory >= 0 : folder_.exists(name);
}

int TrialFileSystem::holdInMemory(const Text& name, const Text& spelling, const Text& bytes) {
  int memory = memfd_create("pickmate-trial", MFD_CLOEXEC);
  if (memory < 0) throwErrnoFailure(errno, location::fileOpen, "open", name);
  off_t position = 0;
  try {
    // The map is touched only after this write succeeds, so a failure leaves an earlier change to
    // the name as it was.
    writeAllAt(memory, bytes, position, location::fileWrite);
  } catch (DosFailure& failure) {
    closeQuietly(memory);
    failure.nameFile(name);
    throw;
  }
  Change& change = changes_[upperCase(name)];
  if (change.memory >= 0) closeQuietly(change.memory);
  change = {spelling, memory};
  return memory;
}

// Bytes stop at mostHeld while length does not: a file of 3000000 bytes gives at most 1048576
// bytes and length 3000000. A file that cannot be opened gives no bytes and length 0.
TrialFileSystem::FolderBytes TrialFileSystem::folderBytesOf(const Text& name) {
  FolderBytes held;
  auto file = folder_.openForReading(name);
  if (!file) return held;
  held.length = folder_.length(*file);
  held.bytes = folder_.readBytes(*file, static_cast<int>(std::min(held.length, mostHeld)));
  folder_.close(*file);
  return held;
}

std::optional<FileHandle> TrialFileSystem::openForReading(const Text& name) {
  const Change* change = changeOf(name);
  if (!change) {
    auto file = folder_.openForReading(name);
    if (!file) failureReason_ = folder_.failureReason();
    return file;
  }
  if (change->memory < 0) return refused(std::strerror(ENOENT));
  // The handle gets its own descriptor for the same memory, so closing it leaves the held file
  // open for the next opening.
  int copy = fcntl(change->memory, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) throwErrnoFailure(errno, location::fileOpen, "open", name);
  return folder_.adopt(copy, name);
}

std::optional<FileHandle> TrialFileSystem::openForWriting(const Text& name) { return openChanged(name, false, true); }

std::optional<FileHandle> TrialFileSystem::openForUpdate(const Text& name, bool createWhenMissing) {
  return openChanged(name, true, createWhenMissing);
}

std::optional<FileHandle> TrialFileSystem::openChanged(const Text& name, bool forUpdate, bool createWhenMissing) {
  const Change* change = changeOf(name);
  if (change && change->memory >= 0) {
    // A file already in memory is emptied in place for writing and left as it is for update.
    if (!forUpdate && ftruncate(change->memory, 0) != 0) throwErrnoFailure(errno, location::fileOpen, "open", name);
  } else if (change) {
    if (!createWhenMissing) return refused(std::strerror(ENOENT));
    Text refusal = folder_.refusalOfNewEntry(name);
    if (!refusal.empty()) return refused(refusal);
    holdInMemory(name, upperCase(name), "");
  } else {
    Text refusal = folder_.refusalOfOpening(name, forUpdate, createWhenMissing);
    if (!refusal.empty()) return refused(refusal);
    // Only an update needs the old contents; opening for writing starts from an empty file.
    const FolderBytes held = forUpdate && folder_.exists(name) ? folderBytesOf(name) : FolderBytes{};
    Text spelling = upperCase(name);
    // The folder's own spelling is kept for names(): opening README.TXT where the folder has
    // Readme.txt still lists Readme.txt. A new file is listed in upper case.
    for (const Text& known : folder_.names()) {
      if (upperCase(known) == spelling) spelling = known;
    }
    int memory = holdInMemory(name, spelling, held.bytes);
    // Stretches the memfd to the real length, so that a file cut at mostHeld still reports its
    // full size; the part beyond the copied bytes reads as zeros.
    if (held.length > static_cast<long>(held.bytes.size()) && ftruncate(memory, held.length) != 0) {
      throwErrnoFailure(errno, location::fileOpen, "open", name);
    }
  }
  return openForReading(name);
}

bool TrialFileSystem::createWhole(const Text& name, const FileText& text) {
  if (exists(name)) {
    failureReason_ = std::strerror(EEXIST);
    return false;
  }
  Text refusal = folder_.refusalOfNewEntry(name);
  if (!refusal.empty()) {
    failureReason_ = refusal;
    return false;
  }
  holdInMemory(name, upperCase(name), text.bytes());
  return true;
}

bool TrialFileSystem::replaceWhole(const Text& name, const FileText& text) {
  const Change* change = changeOf(name);
  Text refusal;
  // A name already held in memory needs no check here, since it passed one when it was first
  // changed.
  if (!change) refusal = folder_.refusalOfReplacing(name);
  else if (change->memory < 0) refusal = folder_.refusalOfNewEntry(name);
  if (!refusal.empty()) {
    failureReason_ = refusal;
    return false;
  }
  holdInMemory(name, change ? change->spelling : upperCase(name), text.bytes());
  return true;
}

std::vector<Text> TrialFileSystem::names() {
  std::vector<Text> names;
  for (const Text& name : folder_.names()) {
    // Every changed name is skipped here, so a removed file disappears and a held one is listed
    // once, by the loop below.
    if (!changeOf(name)) names.push_back(name);
  }
  for (const auto& [upper, change] : changes_) {
    if (change.memory >= 0) names.push_back(change.spelling);
  }
  // In the order of the folder's own list: by upper-case form, then spelling.
  std::sort(names.begin(), names.end(), [](const Text& left, const Text& right) {
    return std::pair{upperCase(left), left} < std::pair{upperCase(right), right};
  });
  return names;
}

bool TrialFileSystem::remove(const Text& name) {
  Change* change = changeOf(name);
  if (!exists(name)) {
    failureReason_ = std::strerror(ENOENT);
    return false;
  }
  if (change) {
    closeQuietly(change->memory);
    // The entry stays as a removal mark; erasing it would let a folder file of the same name show
    // through again.
    change->memory = -1;
    return true;
  }
  Text refusal = folder_.refusalOfRemoving(name);
  if (!refusal.empty()) {
    failureReason_ = refusal;
    return false;
  }
  changes_[upperCase(name)] = {name, -1};
  return true;
}

// A changed name is answered without asking the folder, whose file the trial has replaced or
// removed.
bool TrialFileSystem::isReadOnly(const Text& name) { return !changeOf(name) && folder_.isReadOnly(name); }

}  // namespace pickmate
