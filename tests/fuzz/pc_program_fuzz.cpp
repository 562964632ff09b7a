// 8086 programs made from the input, run on the emulated PC against its
// services: a program of calls (each an interrupt with AX, BX, CX, DX and
// DS set from the input) or the input's bytes as the program itself. Keys
// are typed, the mouse is there, drive C: holds the program and a data file;
// the program runs under the command processor, which takes what it leaves
// in the keyboard buffer as its next command line; then the input runs as a
// batch file. Every run must end in a defined state, within small
// budgets, touching nothing beyond the PC's memory (ASan and UBSan watch).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "command_processor.h"
#include "confined_folder_reader.h"
#include "emulated_pc.h"
#include "key_playback.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

// The interrupts the PC answers, and a few it does not.
constexpr std::uint8_t interrupts[] = {0x10, 0x16, 0x1A, 0x20, 0x21, 0x28, 0x2F, 0x33, 0x00, 0x13, 0x60};
// What one call takes of the input: the interrupt, AX, BX, CX, DX and DS's high byte.
constexpr std::size_t callBytes = 10;
// "jmp short" over the program's own name, so that a call can name it at DS:0102h.
const std::string programStart = std::string("\xEB\x0A", 2) + std::string("FUZZ.COM\0\0\0", 10);

void append(std::string& code, std::uint8_t opcode, const std::uint8_t* word) {
  code += static_cast<char>(opcode);
  code += static_cast<char>(word[0]);
  code += static_cast<char>(word[1]);
}

std::string programOfCalls(const std::uint8_t* data, std::size_t size) {
  std::string code = programStart;
  for (std::size_t at = 0; at + callBytes <= size && code.size() < 0xF000; at += callBytes) {
    const std::uint8_t* call = data + at;
    if (call[9] != 0) {
      const std::uint8_t segment[2] = {call[9], call[9]};
      append(code, 0xBE, segment);  // mov si, segment
      code += "\x8E\xDE";           // mov ds, si
    }
    append(code, 0xB8, call + 1);  // mov ax
    append(code, 0xBB, call + 3);  // mov bx
    append(code, 0xB9, call + 5);  // mov cx
    append(code, 0xBA, call + 7);  // mov dx
    code += '\xCD';
    code += static_cast<char>(interrupts[call[0] % sizeof interrupts]);
  }
  return code + std::string("\xB8\x00\x4C\xCD\x21", 5);  // mov ax, 4C00h / int 21h
}

}  // namespace
}  // namespace pickmate

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pickmate;
  static testing::ScratchDirectory driveC;
  if (size < 1) return 0;
  const bool calls = data[0] & 1;
  const std::string program = calls ? programOfCalls(data + 1, size - 1)
                                    : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  driveC.write("FUZZ.COM", program);
  driveC.write("DATA.TXT", "Echo data\r\nPause\r\nCall @CMENU F2\r\n");

  pc::PcSetup setup;
  setup.programName = "FUZZ.COM";
  setup.mouse = data[0] & 2;
  setup.monochrome = data[0] & 4;
  setup.budget = {50'000, 200'000};
  std::unique_ptr<pc::EmulatedPc> machine;
  try {
    machine = std::make_unique<pc::EmulatedPc>(std::make_unique<ConfinedFolderReader>(driveC.path()), setup);
  } catch (const std::runtime_error&) {
    return 0;  // empty, or larger than DOS loads: refused by name
  }
  pc::EmulatedPc& pc = *machine;
  pc.mouse().move(data[0] % 25, data[0] % 80, data[0] & 3);
  const std::vector<KeyWord> keys = {0x1C0D, 0x5000, static_cast<std::uint16_t>(data[0] << 8 | data[0])};
  // What the program leaves in the keyboard buffer is a command line for the command processor.
  pc::CommandProcessor shell(setup.programName);
  pc::ProgramState state = pc::playKeys(shell, pc, keys);
  if (state == pc::ProgramState::running) std::abort();
  if (state == pc::ProgramState::stopped && shell.stopMessage(pc, setup.programName).empty()) std::abort();
  // And the input as a batch file of its own.
  driveC.write("FUZZ.BAT", program);
  pc::CommandProcessor batchShell(setup.programName);
  batchShell.typeAtPrompt("FUZZ.BAT A B");
  state = pc::playKeys(batchShell, pc, keys);
  if (state == pc::ProgramState::running) std::abort();
  return 0;
}
