// A program that asks the emulated PC for something it does not have is
// stopped there, with what it asked and where, never answered wrongly.
#include <gtest/gtest.h>

#include "example_menu.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

struct StopCase {
  const char* name;
  std::string code;  // 8086 machine code loaded at 0800:0100
  std::string reason;
  std::uint64_t instructionLimit = 50'000'000;
};

class MachineStopsTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(MachineStopsTest, NameCallAndPlace) {
  ScratchDirectory scratch;
  scratch.write("PROBE.COM", GetParam().code);
  pc::PcSetup setup;
  setup.programName = "probe.com";
  setup.budget.perKeyWait = GetParam().instructionLimit;
  auto pc = startPc(scratch.path(), setup);
  ASSERT_EQ(pc->run(), pc::ProgramState::stopped);
  EXPECT_EQ(pc->machine().stopReason(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    , MachineStopsTest,
    ::testing::Values(
        // mov ah, 4Bh / int 21h: EXEC, which the menu never needs
        StopCase{"dos_function", "\xB4\x4B\xCD\x21", "INT 21h AH=4Bh at 0800:0102, which the emulated PC does not answer"},
        // nop / int 60h
        StopCase{"interrupt", std::string("\x90\xCD\x60", 3), "INT 60h AH=00h at 0800:0101, which the emulated PC does not answer"},
        // mov ax, 1234h / int 2Fh
        StopCase{"multiplex", "\xB8\x34\x12\xCD\x2F", "INT 2Fh AX=1234h at 0800:0103, which the emulated PC does not answer"},
        // mov ax, 1000h / int 10h: set a palette register
        StopCase{"video_sub_function", std::string("\xB8\x00\x10\xCD\x10", 5),
                 "INT 10h AH=10h AL=00h at 0800:0103, which the emulated PC does not answer"},
        // xor ax, ax / int 33h with no mouse driver
        StopCase{"mouse_without_driver", "\x31\xC0\xCD\x33", "INT 33h AX=0000h at 0800:0102 with no mouse driver loaded"},
        // in al, 60h: the keyboard port
        StopCase{"port", "\xE4\x60", "I/O port 0060h read at 0800:0100"},
        // mov dx, 3D9h / mov al, 0 / out dx, al: the colour select register
        StopCase{"other_port_written", std::string("\xBA\xD9\x03\xB0\x00\xEE", 6), "I/O port 03D9h written at 0800:0105"},
        // mov ax, 0013h / int 10h: a graphics mode
        StopCase{"graphics_mode", std::string("\xB8\x13\x00\xCD\x10", 5),
                 "video mode 13h, which the emulated VGA does not show"},
        // jmp $: never waits
        StopCase{"endless_loop", "\xEB\xFE", "100000 instructions without waiting for a key, at 0800:0100", 100'000},
        // xor ax, ax / div al
        StopCase{"divide_error", "\x31\xC0\xF6\xF0", "divide error (CPU exception 00h) at 0800:0102"},
        // ud2
        StopCase{"invalid_opcode", "\x0F\x0B", "invalid opcode (CPU exception 06h) at 0800:0100"},
        // nop / mov ax, [0FFFFh]: a word that runs past the end of its segment
        StopCase{"general_protection", "\x90\xA1\xFF\xFF", "general protection (CPU exception 0Dh) at 0800:0101"},
        // Divisions that the host's own divide would trap on: aam 0
        StopCase{"aam_by_zero", std::string("\xD4\x00", 2), "divide error (CPU exception 00h) at 0800:0100"},
        // mov dx, 8000h / xor ax, ax / mov bx, -1 / idiv bx
        StopCase{"idiv_overflow", std::string("\xBA\x00\x80\x31\xC0\xBB\xFF\xFF\xF7\xFB", 10),
                 "divide error (CPU exception 00h) at 0800:0108"},
        // mov edx, 80000000h / xor eax, eax / idiv dword [0110h], which holds -1
        StopCase{"idiv_overflow_32_bits",
                 std::string("\x66\xBA\x00\x00\x00\x80\x66\x31\xC0\x66\xF7\x3E\x10\x01\x90\x90\xFF\xFF\xFF\xFF", 20),
                 "divide error (CPU exception 00h) at 0800:0109"},
        // sixteen CS prefixes before a nop: longer than a CPU takes an instruction
        StopCase{"overlong_instruction", std::string(16, '\x2E') + "\x90",
                 "general protection (CPU exception 0Dh) at 0800:0100: an instruction longer than 15 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MachineTest, AnInstructionOfFifteenBytesRuns) {
  ScratchDirectory scratch;
  // fourteen CS prefixes before a nop / mov ax, 4C03h / int 21h
  scratch.write("LONG.COM", std::string(14, '\x2E') + "\x90\xB8\x03\x4C\xCD\x21");
  pc::PcSetup setup;
  setup.programName = "LONG.COM";
  auto pc = startPc(scratch.path(), setup);
  ASSERT_EQ(pc->run(), pc::ProgramState::exited) << pc->machine().stopReason();
  EXPECT_EQ(pc->machine().exitCode(), 3);
}

TEST(MachineTest, AnEndedProgramGivesItsCodeAndOutput) {
  ScratchDirectory scratch;
  // mov dx, 010Ah / mov ah, 09h / int 21h / mov ax, 4C07h / int 21h / "Hi$"
  scratch.write("HELLO.COM", std::string("\xBA\x0C\x01\xB4\x09\xCD\x21\xB8\x07\x4C\xCD\x21Hi$", 15));
  pc::PcSetup setup;
  setup.programName = "HELLO.COM";
  auto pc = startPc(scratch.path(), setup);
  ASSERT_EQ(pc->run(), pc::ProgramState::exited) << pc->machine().stopReason();
  EXPECT_EQ(pc->machine().exitCode(), 7);
  const ScreenView screen = pc->video().screen();
  EXPECT_EQ(std::string({static_cast<char>(screen.cell(1, 1).character), static_cast<char>(screen.cell(1, 2).character)}), "Hi");
}

TEST(MachineTest, BlinkFollowsTheModeControlPortAndTheBios) {
  struct Case {
    const char* name;
    std::string code;  // then: mov ax, 4C00h / int 21h
    bool blink;
  };
  const Case cases[] = {
      {"as the BIOS sets the mode", "", true},
      {"mov dx, 3D8h / mov al, 09h / out dx, al", std::string("\xBA\xD8\x03\xB0\x09\xEE", 6), false},
      {"mov ax, 1003h / mov bl, 0 / int 10h", std::string("\xB8\x03\x10\xB3\x00\xCD\x10", 7), false},
      {"mov ax, 1003h / mov bl, 1 / int 10h", std::string("\xB8\x03\x10\xB3\x01\xCD\x10", 7), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    scratch.write("BLINK.COM", c.code + std::string("\xB8\x00\x4C\xCD\x21", 5));
    pc::PcSetup setup;
    setup.programName = "BLINK.COM";
    auto pc = startPc(scratch.path(), setup);
    ASSERT_EQ(pc->run(), pc::ProgramState::exited) << pc->machine().stopReason();
    EXPECT_EQ(pc->video().blinkEnabled(), c.blink);
  }
}

TEST(MachineTest, AMissingProgramIsNamed) {
  ScratchDirectory scratch;
  pc::PcSetup setup;
  setup.programName = "@CMENU.COM";
  EXPECT_THROW(
      {
        try {
          auto pc = startPc(scratch.path(), setup);
        } catch (const std::runtime_error& failure) {
          EXPECT_EQ(std::string(failure.what()), "cannot read " + (scratch.path() / "@CMENU.COM").string());
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
}  // namespace pickmate::testing
