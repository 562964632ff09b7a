// Repeated string instructions leave memory, registers, flags, the count of
// video writes and the work charged as a PC's CPU would: by every operation,
// size and direction, ended early by a difference or a match, through a
// segment override, and where an offset wraps at 64 KB.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "example_menu.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

constexpr std::uint16_t programSegment = 0x0800;
constexpr std::uint16_t sourceOffset = 0x0300, targetOffset = 0x0400;
constexpr std::uint16_t resultsOffset = 0xFF00;  // CX, SI, DI, FLAGS, AX as the instruction left them
constexpr std::uint16_t carry = 0x0001, zero = 0x0040, sign = 0x0080;

std::string word(std::uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

struct RepeatCase {
  const char* name;
  std::string setUp;        // 8086 code before the instruction: DS and ES are the program's, DF and AX, SI, DI clear
  std::string instruction;  // with its prefixes
  std::uint16_t cx, si, di;
  std::uint16_t flags;  // of carry, zero and sign, those set
  std::uint16_t ax;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes;  // linear address and the byte there afterwards
  std::uint64_t videoWrites;
  std::uint64_t chargedWork;  // the accesses beyond the first 16
};

// The program: the case's code, the results stored at CS:resultsOffset, a
// wait for a key; at sourceOffset the bytes "ABCDEFGH..." (26 letters, then
// "abcd..."), at targetOffset "ABCDXFGH..." (a difference at the fifth).
std::string program(const RepeatCase& repeatCase) {
  const std::string mov = "\x2E\x89";  // mov cs:[offset], register
  // mov ax, 0 / mov si, 0 / mov di, 0: what the case does not set reads 0 (MOV leaves the flags)
  std::string code = std::string("\xB8\x00\x00\xBE\x00\x00\xBF\x00\x00", 9) + repeatCase.setUp + repeatCase.instruction;
  code += mov + "\x0E" + word(resultsOffset);      // cx
  code += mov + "\x36" + word(resultsOffset + 2);  // si
  code += mov + "\x3E" + word(resultsOffset + 4);  // di
  code += std::string("\x9C\x5B", 2) + mov + "\x1E" + word(resultsOffset + 6);  // pushf / pop bx
  code += mov + "\x06" + word(resultsOffset + 8);  // ax
  code += std::string("\xB4\x00\xCD\x16", 4);      // mov ah, 0 / int 16h
  code.resize(sourceOffset - 0x100, '\x90');
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters += c;
  for (char c = 'a'; c <= 'z'; ++c) letters += c;
  code += letters;
  code.resize(targetOffset - 0x100, '\0');
  letters[4] = 'X';
  return code + letters;
}

std::uint32_t at(std::uint16_t offset) { return pc::linear(programSegment, offset); }

class RepeatedString : public ::testing::TestWithParam<RepeatCase> {};

// The program run in a PC of its own until it waits for its key.
struct ProbeRun {
  explicit ProbeRun(const std::string& code) {
    scratch.write("PROBE.COM", code);
    pc::PcSetup setup;
    setup.programName = "probe.com";
    pc = startPc(scratch.path(), setup);
    state = pc->run();
  }
  // What the run charged beyond its instructions: the start and the
  // services charge some work of their own.
  std::uint64_t chargedBeyondInstructions() const { return pc->machine().work() - pc->machine().instructions(); }

  ScratchDirectory scratch;
  std::unique_ptr<pc::EmulatedPc> pc;
  pc::ProgramState state;
};

TEST_P(RepeatedString, EndsAsTheCpuDoes) {
  const RepeatCase& repeatCase = GetParam();
  const ProbeRun run(program(repeatCase));
  ASSERT_EQ(run.state, pc::ProgramState::waiting) << run.pc->machine().stopReason();
  const auto& pc = run.pc;
  const pc::PcMemory& memory = pc->machine().memory();
  EXPECT_EQ(memory.word(at(resultsOffset)), repeatCase.cx) << "CX";
  EXPECT_EQ(memory.word(at(resultsOffset + 2)), repeatCase.si) << "SI";
  EXPECT_EQ(memory.word(at(resultsOffset + 4)), repeatCase.di) << "DI";
  EXPECT_EQ(memory.word(at(resultsOffset + 6)) & (carry | zero | sign), repeatCase.flags) << "FLAGS";
  EXPECT_EQ(memory.word(at(resultsOffset + 8)), repeatCase.ax) << "AX";
  for (const auto& [address, byte] : repeatCase.bytes) {
    EXPECT_EQ(memory.byte(address), byte) << std::hex << "at " << address;
  }
  EXPECT_EQ(pc->machine().videoWrites(), repeatCase.videoWrites);
  RepeatCase withoutIt = repeatCase;
  withoutIt.instruction.assign(repeatCase.instruction.size(), '\x90');  // NOPs
  const ProbeRun without(program(withoutIt));
  ASSERT_EQ(without.state, pc::ProgramState::waiting) << without.pc->machine().stopReason();
  EXPECT_EQ(run.chargedBeyondInstructions() - without.chargedBeyondInstructions(), repeatCase.chargedWork);
}

const std::string cx = "\xB9", si = "\xBE", di = "\xBF", ax = "\xB8";
const std::string toEs = "\x8E\xC0", toDs = "\x8E\xD8", std_ = "\xFD";

INSTANTIATE_TEST_SUITE_P(
    , RepeatedString,
    ::testing::Values(
        // 40 bytes copied: 80 accesses, 64 of them charged
        RepeatCase{"movsb_forward", si + word(0x300) + di + word(0x500) + cx + word(40), "\xF3\xA4", 0, 0x328, 0x528,
                   0, 0, {{at(0x500), 'A'}, {at(0x519), 'Z'}, {at(0x527), 'n'}, {at(0x528), 0}}, 0, 64},
        // one byte ahead of its source: the first byte is carried through all eight
        RepeatCase{"movsb_overlapping", si + word(0x300) + di + word(0x301) + cx + word(8), "\xF3\xA4", 0, 0x308,
                   0x309, 0, 0, {{at(0x301), 'A'}, {at(0x305), 'A'}, {at(0x308), 'A'}, {at(0x309), 'J'}}, 0, 0},
        // one byte behind its source: each byte moves down one, read before it is written over
        RepeatCase{"movsb_onto_its_source", si + word(0x301) + di + word(0x300) + cx + word(8), "\xF3\xA4", 0, 0x309,
                   0x308, 0, 0, {{at(0x300), 'B'}, {at(0x307), 'I'}, {at(0x308), 'I'}}, 0, 0},
        // downwards from the eighth bytes: the fifth differ, the fourth compared
        RepeatCase{"repe_cmpsb_down", std_ + si + word(0x307) + di + word(0x407) + cx + word(8), "\xF3\xA6", 4,
                   0x303, 0x403, carry | sign, 0, {}, 0, 0},
        // downwards, a word at a time, from the eighth word to the first
        RepeatCase{"movsw_down", std_ + si + word(0x30E) + di + word(0x50E) + cx + word(8), "\xF3\xA5", 0, 0x2FE,
                   0x4FE, 0, 0, {{at(0x500), 'A'}, {at(0x50F), 'P'}, {at(0x4FF), 0}}, 0, 0},
        // a row of the text screen: every write counted as one of video memory
        RepeatCase{"stosw_to_video", ax + word(0xB800) + toEs + ax + word(0x1F41) + di + word(0) + cx + word(80),
                   "\xF3\xAB", 0, 0, 0xA0, 0, 0x1F41,
                   {{0xB8000, 0x41}, {0xB8001, 0x1F}, {0xB809F, 0x1F}, {0xB80A0, 0x20}}, 80, 64},
        // four words below video memory, four in it: only those four count
        RepeatCase{"stosw_into_video", ax + word(0x9FFF) + toEs + ax + word(0x5A5A) + di + word(0x0008) + cx + word(8),
                   "\xF3\xAB", 0, 0, 0x18, 0, 0x5A5A, {{0x9FFF8, 0x5A}, {0xA0007, 0x5A}, {0xA0008, 0}}, 4, 0},
        RepeatCase{"stosd", std::string("\x66\xB8\x44\x33\x22\x11", 6) + di + word(0x500) + cx + word(4),
                   "\x66\xF3\xAB", 0, 0, 0x510, 0, 0x3344, {{at(0x500), 0x44}, {at(0x50F), 0x11}}, 0, 0},
        // the fifth bytes differ ('E' against 'X'): CX and the offsets just past them
        RepeatCase{"repe_cmpsb_differing", si + word(0x300) + di + word(0x400) + cx + word(20),
                   "\xF3\xA6", 15, 0x305, 0x405, carry | sign, 0, {}, 0, 0},
        // the first four words are equal: REPE goes through all of them
        RepeatCase{"repe_cmpsw_all_equal", si + word(0x300) + di + word(0x400) + cx + word(2), "\xF3\xA7", 0,
                   0x304, 0x404, zero, 0, {}, 0, 0},
        RepeatCase{"repne_scasb_to_a_match", ax + word(0x0044) + di + word(0x300) + cx + word(30), "\xF2\xAE", 26,
                   0, 0x304, zero, 0x0044, {}, 0, 0},
        // '#' is nowhere in the 40 bytes: all of them read, 24 accesses charged
        RepeatCase{"repne_scasb_no_match", ax + word(0x0023) + di + word(0x300) + cx + word(40), "\xF2\xAE", 0,
                   0, 0x328, carry | sign, 0x0023, {}, 0, 24},
        // only the last word loaded stays
        RepeatCase{"lodsw", si + word(0x300) + cx + word(4), "\xF3\xAD", 0, 0x308, 0, 0, 0x4847, {}, 0, 0},
        // DS elsewhere (zeros there), the source through CS
        RepeatCase{"movsb_from_cs", ax + word(0x5000) + toDs + si + word(0x302) + di + word(0x500) + cx + word(3),
                   "\x2E\xF3\xA4", 0, 0x305, 0x503, 0, 0x5000, {{at(0x500), 'C'}, {at(0x502), 'E'}}, 0, 0},
        // the offset wraps at 64 KB: the last two bytes land at the segment's start
        RepeatCase{"stosb_wrapping", ax + word(0x2000) + toEs + ax + word(0x0077) + di + word(0xFFFE) + cx + word(4),
                   "\xF3\xAA", 0, 0, 2, 0, 0x0077,
                   {{0x2FFFE, 0x77}, {0x2FFFF, 0x77}, {0x20000, 0x77}, {0x20001, 0x77}, {0x20002, 0}}, 0, 0},
        RepeatCase{"movsb_wrapping", ax + word(0x2000) + toEs + si + word(0x300) + di + word(0xFFFE) + cx + word(4),
                   "\xF3\xA4", 0, 0x304, 2, 0, 0x2000,
                   {{0x2FFFE, 'A'}, {0x2FFFF, 'B'}, {0x20000, 'C'}, {0x20001, 'D'}, {0x20002, 0}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pickmate::testing
