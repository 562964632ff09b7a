/*
 * Answers DOS file calls from host files: a path is resolved one part at a time against the
 * folder, an open reads the whole file into memory under a handle, and reads copy from there until
 * a close or closeAll drops it. Success clears the carry; failure sets it, with the error code in
 * AX.
 */
#include "dos_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "text.h"

namespace pickmate::pc {

namespace fs = std::filesystem;

namespace {

constexpr int firstFileHandle = 5;  // 0..4 are the standard devices
// DOS error codes, in AX with the carry set.
constexpr std::uint16_t fileNotFound = 2, pathNotFound = 3, accessDenied = 5, invalidHandle = 6;

// The entry of a folder whose name is this DOS name in any case.
std::optional<fs::path> entryByDosName(const fs::path& folder, const std::string& name) {
  // With the error code, a folder that cannot be opened gives an empty loop, so the name counts as
  // not found instead of throwing.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (upperCase(entry.path().filename().string()) == upperCase(name)) return entry.path();
  }
  return std::nullopt;
}

void fail(Registers& r, std::uint16_t error) {
  r.setCarry(true);
  r.ax = error;
}

}  // namespace

fs::path DosFiles::hostPath(const std::string& dosPath) const {
  std::string path = upperCase(dosPath);
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C') return {};
    path = path.substr(2);
  }
  fs::path at = driveC_;
  std::size_t start = 0;
  // Each turn takes one part and steps past its backslash: "SUB\X.TXT" gives "SUB", then "X.TXT",
  // and start becomes 10, beyond the size of 9, which ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root ".." changes nothing, so "..\X.TXT" names X.TXT in the root.
      if (at != driveC_) at = at.parent_path();
      continue;
    }
    auto entry = entryByDosName(at, part);
    if (!entry) return {};
    at = *entry;
  }
  return at;
}

void DosFiles::closeAll() { files_.clear(); }

void DosFiles::changeDirectory(Registers& r) {
  // Drive C: has its root as the only current directory the menu needs.
  const fs::path target = hostPath(machine_.memory().text(linear(r.ds, r.dx), '\0'));
  std::error_code error;
  const bool found = !target.empty() && fs::is_directory(target, error);
  r.setCarry(!found);
  if (!found) r.ax = pathNotFound;
}

void DosFiles::openFile(Registers& r) {
  // The menu directory is the user's: the PC opens its files to read only.
  if ((r.al() & 7) != 0) return fail(r, accessDenied);
  const std::string dosName = machine_.memory().text(linear(r.ds, r.dx), '\0');
  const fs::path path = hostPath(dosName);
  std::error_code error;
  if (path.empty()) return fail(r, dosName.find('\\') != std::string::npos ? pathNotFound : fileNotFound);
  if (!fs::is_regular_file(path, error)) return fail(r, fileNotFound);
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail(r, fileNotFound);
  // The lowest free number is taken: with 5 closed and 6 still open, the next open gets 5 again.
  int handle = firstFileHandle;
  while (files_.count(handle)) ++handle;
  files_[handle].bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  r.setCarry(false);
  r.ax = handle;
}

void DosFiles::closeFile(Registers& r) {
  const bool closed = files_.erase(r.bx) == 1;
  r.setCarry(!closed);
  if (!closed) r.ax = invalidHandle;
}

void DosFiles::readFile(Registers& r) {
  auto file = files_.find(r.bx);
  if (file == files_.end()) return fail(r, invalidHandle);
  OpenFile& open = file->second;
  // The position never passes the size, so the subtraction cannot wrap. With CX = 8, a 10-byte
  // file gives 8 bytes, then 2, then 0 with the carry clear, which is how DOS reports the end of a
  // file.
  const std::size_t bytes = std::min<std::size_t>(r.cx, open.bytes.size() - open.position);
  machine_.memory().copyIn(linear(r.ds, r.dx), open.bytes.data() + open.position, bytes);
  open.position += bytes;
  r.setCarry(false);
  r.ax = static_cast<std::uint16_t>(bytes);
}

}  // namespace pickmate::pc
