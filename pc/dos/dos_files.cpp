#include "dos_files.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "text.h"

namespace pickmate::pc {

namespace fs = std::filesystem;

namespace {

// A program has 20 handles (the table in its PSP); 0..4 are the standard devices.
constexpr int firstFileHandle = 5;
constexpr int handlesPerProgram = 20;
// DOS error codes, in AX with the carry set.
constexpr std::uint16_t fileNotFound = 2, pathNotFound = 3, tooManyOpenFiles = 4, accessDenied = 5,
                        invalidHandle = 6;
// What the host's side of a call costs, in instructions' worth of work, so
// that a program calling them in a loop meets its budget as a loop of
// instructions would: a folder entry compared, an open, a read and its bytes.
constexpr std::uint64_t entryWork = 2, openWork = 100, readWork = 50, bytesPerWork = 8;

// The entry of a folder whose name is this DOS name in any case, listed
// through the reader, so that no folder outside is ever listed; why the
// folder could not be listed, when it could not, in failure.
std::optional<fs::path> entryByDosName(FolderReader& reader, const fs::path& folder, const std::string& name,
                                       std::uint64_t& entries, std::string& failure) {
  const std::string wanted = upperCase(name);
  FolderReader::Listing listing = reader.list(folder);
  failure = listing.refusal;
  for (const std::string& entry : listing.names) {
    ++entries;
    if (upperCase(entry) == wanted) return folder / entry;
  }
  return std::nullopt;
}

void fail(Registers& r, std::uint16_t error) {
  r.setCarry(true);
  r.ax = error;
}

}  // namespace

fs::path DosFiles::hostPath(const std::string& dosPath, std::string* folderFailure) const {
  std::string path = upperCase(dosPath);
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C') return {};
    path = path.substr(2);
  }
  fs::path at = driveC();
  std::uint64_t entries = 0;
  bool found = true;
  for (std::size_t start = 0; found && start <= path.size();) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (at != driveC()) at = at.parent_path();
      continue;
    }
    std::string failure;
    auto entry = entryByDosName(reader_, at, part, entries, failure);
    found = entry.has_value();
    if (found) at = *entry;
    if (!failure.empty() && folderFailure) *folderFailure = failure;
  }
  machine_.chargeWork(entries * entryWork);
  return found ? at : fs::path();
}

void DosFiles::closeAll() {
  for (const auto& [handle, file] : files_) {
    if (!file.overlaid) reader_.close(file.handle);
  }
  files_.clear();
}

std::string DosFiles::drivePath(const std::string& dosPath) {
  std::string path = upperCase(dosPath);
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C') return "";
    path = path.substr(2);
  }
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
  }
  std::string joined;
  for (const std::string& part : parts) joined += "\\" + part;
  return joined.empty() ? "\\" : joined;
}

DosFiles::Found DosFiles::find(const std::string& dosPath) const {
  const std::string path = drivePath(dosPath);
  if (path.empty()) return Found::nothing;
  if (const DriveOverlay::Entry* entry = overlay_.find(path)) {
    using Kind = DriveOverlay::Entry::Kind;
    return entry->kind == Kind::file ? Found::file : entry->kind == Kind::folder ? Found::folder : Found::nothing;
  }
  const fs::path host = hostPath(dosPath);
  if (host.empty()) return Found::nothing;
  // A folder is one the reader can list (a link that leads out is none);
  // anything else is a file to DOS, and reading it refuses a FIFO or a link out.
  return reader_.list(host).refusal.empty() ? Found::folder : Found::file;
}

DosFiles::WholeFile DosFiles::readWhole(const std::string& dosPath, std::size_t largest) {
  if (const DriveOverlay::Entry* entry = overlay_.find(drivePath(dosPath))) {
    if (entry->kind == DriveOverlay::Entry::Kind::file) {
      if (entry->bytes->size() > largest) return {std::nullopt, "is too large"};
      return {*entry->bytes, ""};
    }
    return {std::nullopt, entry->kind == DriveOverlay::Entry::Kind::folder ? "is a folder, not a file" : ""};
  }
  const fs::path path = hostPath(dosPath);
  if (path.empty()) return {std::nullopt, ""};
  const FolderReader::Opened opened = reader_.open(path);
  if (!opened.handle) return {std::nullopt, opened.refusal};
  machine_.chargeWork(openWork);
  std::optional<std::size_t> read;
  std::string bytes;
  try {
    bytes.resize(largest + 1);
    read = reader_.read(*opened.handle, 0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const std::bad_alloc&) {
    read.reset();
  }
  reader_.close(*opened.handle);
  if (!read) return {std::nullopt, "cannot be read"};
  machine_.chargeWork(readWork + *read / bytesPerWork);
  if (*read > largest) return {std::nullopt, "is too large"};
  bytes.resize(*read);
  return {bytes, ""};
}

void DosFiles::changeDirectory(Registers& r) {
  // Drive C: has its root as the only current directory the menu needs.
  const fs::path target = hostPath(machine_.memory().text(linear(r.ds, r.dx), '\0'));
  // A folder is one the reader can list: a link that leads out is none.
  const bool found = !target.empty() && reader_.list(target).refusal.empty();
  r.setCarry(!found);
  if (!found) r.ax = pathNotFound;
}

void DosFiles::openFile(Registers& r) {
  // The menu directory is the user's: the PC opens its files to read only.
  if ((r.al() & 7) != 0) return fail(r, accessDenied);
  const std::string dosName = machine_.memory().text(linear(r.ds, r.dx), '\0');
  int handle = firstFileHandle;
  while (files_.count(handle)) ++handle;
  if (const DriveOverlay::Entry* entry = overlay_.find(drivePath(dosName))) {
    if (entry->kind == DriveOverlay::Entry::Kind::removed) return fail(r, fileNotFound);
    if (entry->kind == DriveOverlay::Entry::Kind::folder) return fail(r, accessDenied);
    if (handle >= handlesPerProgram) return fail(r, tooManyOpenFiles);
    machine_.chargeWork(openWork);
    files_[handle] = OpenFile{-1, 0, entry->bytes};
    r.setCarry(false);
    r.ax = handle;
    return;
  }
  const fs::path path = hostPath(dosName);
  if (path.empty()) return fail(r, dosName.find('\\') != std::string::npos ? pathNotFound : fileNotFound);
  if (handle >= handlesPerProgram) return fail(r, tooManyOpenFiles);
  machine_.chargeWork(openWork);
  // Whatever the refusal, one answer: a link that leads out tells nothing
  // of what lies at its end, a folder or a FIFO being no file either.
  const FolderReader::Opened opened = reader_.open(path);
  if (!opened.handle) return fail(r, accessDenied);
  files_[handle] = OpenFile{*opened.handle, 0, nullptr};
  r.setCarry(false);
  r.ax = handle;
}

void DosFiles::closeFile(Registers& r) {
  auto file = files_.find(r.bx);
  r.setCarry(file == files_.end());
  if (file == files_.end()) {
    r.ax = invalidHandle;
    return;
  }
  if (!file->second.overlaid) reader_.close(file->second.handle);
  files_.erase(file);
}

void DosFiles::readFile(Registers& r) {
  auto file = files_.find(r.bx);
  if (file == files_.end()) return fail(r, invalidHandle);
  OpenFile& open = file->second;
  std::vector<std::uint8_t> bytes(r.cx);
  std::optional<std::size_t> read;
  if (open.overlaid) {
    const std::string& whole = *open.overlaid;
    const std::size_t from = std::min<std::uint64_t>(open.position, whole.size());
    read = std::min(bytes.size(), whole.size() - from);
    std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(from), *read, bytes.begin());
  } else {
    read = reader_.read(open.handle, open.position, bytes);
  }
  machine_.chargeWork(readWork + bytes.size() / bytesPerWork);
  if (!read) return fail(r, accessDenied);
  machine_.memory().copyIntoSegment(r.ds, r.dx, std::span(bytes).first(*read));
  open.position += *read;
  r.setCarry(false);
  r.ax = static_cast<std::uint16_t>(*read);
}

}  // namespace pickmate::pc
