#include "com_program.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "text.h"

namespace pickmate::pc {

namespace {

constexpr std::uint16_t environmentSegment = 0x0700;
constexpr std::uint16_t programSegment = comProgramSegment;
constexpr std::uint16_t programOffset = 0x0100;
constexpr std::size_t largestComFile = 0xFF00 - programOffset;
constexpr std::size_t longestCommandTail = 126;

void writeEnvironment(PcMemory& memory, const std::string& dosName) {
  // No variables, then the program's own path, as DOS 3 and later give it.
  const std::string ownPath = "C:\\" + upperCase(dosName);
  std::uint32_t at = linear(environmentSegment, 0);
  memory.setByte(at++, 0);
  memory.setByte(at++, 0);
  memory.setWord(at, 1);
  memory.copyIn(at + 2, ownPath.c_str(), ownPath.size() + 1);
}

void writeProgramSegmentPrefix(PcMemory& memory, const std::string& commandTail) {
  const std::uint32_t psp = linear(programSegment, 0);
  memory.setWord(psp, 0x20CD);  // INT 20h, where a RET from the program lands
  memory.setWord(psp + 2, conventionalEnd >> 4);
  memory.setWord(psp + 0x2C, environmentSegment);
  const std::string tail = commandTail.substr(0, longestCommandTail);
  memory.setByte(psp + 0x80, tail.size());
  memory.copyIn(psp + 0x81, tail.data(), tail.size());
  memory.setByte(psp + 0x81 + tail.size(), '\r');
}

}  // namespace

void loadComProgram(Machine& machine, const DosFiles& files, const std::string& dosName,
                    const std::string& commandTail) {
  PcMemory& memory = machine.memory();
  // The program's memory as DOS hands it over: nothing of the last one left.
  const std::uint32_t freeStart = linear(environmentSegment, 0);
  memory.fill(freeStart, 0, conventionalEnd - freeStart);

  const std::filesystem::path path = files.hostPath(dosName);
  std::ifstream file(path, std::ios::binary);
  if (path.empty() || !file) throw std::runtime_error("cannot read " + (files.driveC() / dosName).string());
  const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (image.size() > largestComFile) throw std::runtime_error(path.string() + " is too large for a .COM program");
  memory.copyIn(linear(programSegment, programOffset), image.data(), image.size());

  writeEnvironment(memory, dosName);
  writeProgramSegmentPrefix(memory, commandTail);
  constexpr std::uint16_t stackTop = 0xFFFE;
  memory.setWord(linear(programSegment, stackTop), 0);  // a RET at the top goes to the PSP's INT 20h
  machine.start(programSegment, programOffset, stackTop);
}

}  // namespace pickmate::pc
