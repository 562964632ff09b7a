#include "com_program.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "command_line.h"
#include "text.h"

namespace pickmate::pc {

namespace {

constexpr std::uint16_t environmentSegment = 0x0700;
constexpr std::uint16_t programSegment = comProgramSegment;
constexpr std::uint16_t programOffset = 0x0100;
constexpr std::size_t longestCommandTail = 126;

void writeEnvironment(PcMemory& memory, const std::string& dosName) {
  // No variables, then the program's own path, as DOS 3 and later give it.
  const std::string ownPath = "C:\\" + upperCase(dosName);
  std::uint32_t at = linear(environmentSegment, 0);
  memory.setByte(at++, 0);
  memory.setByte(at++, 0);
  memory.setWord(at, 1);
  memory.copyIn(at + 2, ownPath + '\0');
}

void writeProgramSegmentPrefix(PcMemory& memory, const std::string& commandTail) {
  const std::uint32_t psp = linear(programSegment, 0);
  memory.setWord(psp, 0x20CD);  // INT 20h, where a RET from the program lands
  memory.setWord(psp + 2, conventionalEnd >> 4);
  memory.setWord(psp + 0x2C, environmentSegment);
  const std::string tail = commandTail.substr(0, longestCommandTail);
  memory.setByte(psp + 0x80, tail.size());
  memory.copyIn(psp + 0x81, tail);
  memory.setByte(psp + 0x81 + tail.size(), '\r');
}

[[noreturn]] void refuse(const std::string& what) { throw std::runtime_error(what); }

// A file's name as a message shows it: the folder may come from elsewhere, and
// no byte of its path may drive the terminal.
std::string shown(const std::filesystem::path& path) { return printable(path.string()); }

void refuseSize(const std::filesystem::path& path, std::size_t size) {
  if (size == 0) refuse(shown(path) + " is empty: no program to run");
  if (size > largestComProgram) {
    refuse(shown(path) + " is too large for a .COM program (DOS loads 65,280 bytes at most)");
  }
}

// The program's bytes, one more than DOS loads at most so that a larger file shows.
std::vector<std::uint8_t> programImage(DosFiles& files, const std::string& dosName) {
  // A program a batch file copied in the PC is loaded from the copy.
  if (const DriveOverlay::Entry* entry = files.overlay().find(DosFiles::drivePath(dosName))) {
    if (entry->kind != DriveOverlay::Entry::Kind::file) refuse("cannot read " + shown(files.driveC() / dosName));
    const std::string& bytes = *entry->bytes;
    refuseSize(files.driveC() / dosName, bytes.size());
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }
  std::string folderFailure;
  const std::filesystem::path path = files.hostPath(dosName, &folderFailure);
  if (path.empty() && !folderFailure.empty()) {
    refuse("cannot read the folder " + shown(std::filesystem::absolute(files.driveC())) + ": " + folderFailure);
  }
  if (path.empty()) refuse("cannot read " + shown(files.driveC() / dosName));
  FolderReader& reader = files.reader();
  const FolderReader::Opened opened = reader.open(path);
  if (!opened.handle) refuse(shown(path) + " " + opened.refusal);
  // Not cleared first: of the 64 KB only the bytes read are kept.
  constexpr std::size_t readSize = largestComProgram + 1;
  const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(readSize);
  const std::optional<std::size_t> read = reader.read(*opened.handle, 0, std::span(buffer.get(), readSize));
  reader.close(*opened.handle);
  if (!read) refuse("cannot read " + shown(path));
  refuseSize(path, *read);
  return std::vector<std::uint8_t>(buffer.get(), buffer.get() + *read);
}

}  // namespace

std::vector<std::uint8_t> loadComProgram(Machine& machine, DosFiles& files, const std::string& dosName,
                                         const std::string& commandTail, ProgramMemory programMemory) {
  PcMemory& memory = machine.memory();
  // The program's memory as DOS hands it over: nothing of the last one left.
  // Fresh memory is all zero already, and stays untouched until the program
  // goes there.
  if (programMemory == ProgramMemory::used) {
    const std::uint32_t freeStart = linear(environmentSegment, 0);
    memory.fill(freeStart, 0, conventionalEnd - freeStart);
  }

  std::vector<std::uint8_t> image = programImage(files, dosName);
  memory.copyIn(linear(programSegment, programOffset), image);
  writeEnvironment(memory, dosName);
  writeProgramSegmentPrefix(memory, commandTail);
  constexpr std::uint16_t stackTop = 0xFFFE;
  memory.setWord(linear(programSegment, stackTop), 0);  // a RET at the top goes to the PSP's INT 20h
  machine.start(programSegment, programOffset, stackTop);
  return image;
}

}  // namespace pickmate::pc
