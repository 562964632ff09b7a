// A program or a folder from elsewhere against the emulated PC: what it asks
// for is bounded by the PC (its memory, its handles, its budgets) and its
// files are read only where they lie inside the folder, as regular files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "com_program.h"
#include "command_processor.h"
#include "example_menu.h"
#include "key_playback.h"
#include "test_programs.h"

namespace pickmate::testing {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<pc::EmulatedPc> startProgram(const ScratchDirectory& scratch, const std::string& code,
                                             pc::PcSetup setup = {}) {
  scratch.write("PROBE.COM", code);
  setup.programName = "PROBE.COM";
  return startPc(scratch.path(), setup);
}

TEST(HostilePc, ReadToSegmentEndWrapsWithinIt) {
  ScratchDirectory scratch;
  const std::string code = testProgram("read_to_segment_end");
  auto pc = startProgram(scratch, code);
  ASSERT_EQ(pc->run(), pc::ProgramState::exited) << pc->machine().stopReason();
  EXPECT_EQ(pc->machine().exitCode(), 0) << "the read gave the whole file";
  const pc::PcMemory& memory = pc->machine().memory();
  EXPECT_EQ(memory.byte(pc::linear(0xFFFF, 0xFFFF)), static_cast<std::uint8_t>(code[0]));
  EXPECT_EQ(memory.byte(pc::linear(0xFFFF, 0x0000)), static_cast<std::uint8_t>(code[1]));
  EXPECT_EQ(memory.byte(pc::linear(0xFFFF, 64998)), static_cast<std::uint8_t>(code[64999]));
  // The interrupt vectors at 0000:0000 are as the BIOS set them: nothing wrapped past FFFF:FFFF.
  EXPECT_EQ(memory.word(0), 0x1000);
  EXPECT_EQ(memory.word(2), 0xF000);
}

TEST(HostilePc, SixteenthOpenGetsDosError4) {
  ScratchDirectory scratch;
  scratch.write("FLOOD.DAT", std::string(1024, 'x'));
  auto pc = startProgram(scratch, testProgram("open_flood"));
  ASSERT_EQ(pc->run(), pc::ProgramState::exited) << pc->machine().stopReason();
  // Handles 5 to 19: DOS's 20 less the five standard devices.
  EXPECT_EQ(pc->machine().exitCode(), 15);
}

TEST(HostilePc, UnreadKeysMeetTheStepBudget) {
  ScratchDirectory scratch;
  auto pc = startProgram(scratch, testProgram("busy_then_halt"));
  pc->keyboard().typeKey(0x1E61);  // a
  const pc::ProgramState state = pc::playKeys(*pc, {});
  ASSERT_EQ(state, pc::ProgramState::stopped);
  EXPECT_EQ(pc->machine().stopReason().rfind("200000000 instructions without reading all the keys typed, at 0800:01", 0), 0u)
      << pc->machine().stopReason();
}

TEST(HostilePc, StringRepeatsCountAsWork) {
  ScratchDirectory scratch;
  // xor si, si / mov cx, 0FFFFh / rep lodsb / jmp short 0100h: 65,535 reads an instruction
  const std::string endlessReads("\x31\xF6\xB9\xFF\xFF\xF3\xAC\xEB\xF7", 9);
  pc::PcSetup setup;
  setup.budget.perKeyWait = 1'000'000;
  auto pc = startProgram(scratch, endlessReads, setup);
  EXPECT_EQ(pc->runSlice(20'000), pc::ProgramState::running);
  // The repeated read is cut to the slice's work: a few pieces of it, each
  // one instruction as the CPU counts them, not a whole 65,535 reads.
  EXPECT_LT(pc->machine().instructions(), 100u) << "the slice ended within the first repeated read";
  EXPECT_LT(pc->machine().work(), 40'000u);
  ASSERT_EQ(pc->run(), pc::ProgramState::stopped);
  EXPECT_EQ(pc->machine().stopReason().rfind("1000000 instructions without waiting for a key, at 0800:010", 0), 0u)
      << pc->machine().stopReason();
  // Pieces of 15 repeated reads, not a million instructions, as the CPU counts them.
  EXPECT_LT(pc->machine().instructions(), 5'000u);
}

TEST(HostilePc, SliceReturnsAndTheNextGoesOn) {
  ScratchDirectory scratch;
  auto pc = startProgram(scratch, "\xEB\xFE");  // jmp $
  for (std::uint64_t slice = 1; slice <= 3; ++slice) {
    ASSERT_EQ(pc->runSlice(1000), pc::ProgramState::running) << pc->machine().stopReason();
    EXPECT_EQ(pc->machine().instructions(), slice * 1000);
  }
}

class ProgramFile : public ::testing::Test {
 protected:
  ScratchDirectory scratch;
  ScratchDirectory elsewhere;  // a folder beside the menu folder

  std::string loadFailure() {
    pc::PcSetup setup;
    setup.programName = "@CMENU.COM";
    try {
      auto pc = startPc(scratch.path(), setup);
      return "";
    } catch (const std::runtime_error& failure) {
      return failure.what();
    }
  }
  std::string named(const std::string& name) { return (scratch.path() / name).string(); }
};

TEST_F(ProgramFile, NoProgramInsideIsRefusedByName) {
  struct Case {
    const char* name;
    std::function<void()> layOut;
    std::string failure;
  };
  const std::string menu = named("@CMENU.COM");
  const Case cases[] = {
      {"empty", [&] { scratch.write("@CMENU.COM", ""); }, menu + " is empty: no program to run"},
      {"one byte too large", [&] { scratch.write("@CMENU.COM", std::string(0xFF01, '\x90')); },
       menu + " is too large for a .COM program (DOS loads 65,280 bytes at most)"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(menu.c_str(), 0600), 0); }, menu + " is a FIFO, not a file"},
      {"a folder", [&] { fs::create_directory(menu); }, menu + " is a folder, not a file"},
      {"a link out of the folder", [&] {
         writeFile(elsewhere.path() / "OTHER.COM", "\xCD\x20");
         fs::create_symlink(elsewhere.path() / "OTHER.COM", menu);
       },
       menu + " leads out of the folder"},
      {"a link inside the folder", [&] {
         scratch.write("REAL.COM", "\xCD\x20");
         fs::create_symlink("REAL.COM", menu);
       },
       ""},
      {"65,280 bytes", [&] { scratch.write("@CMENU.COM", testProgram("largest_com")); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(menu);
    c.layOut();
    EXPECT_EQ(loadFailure(), c.failure);
  }
}

TEST_F(ProgramFile, LargestDosLoadsRuns) {
  scratch.write("@CMENU.COM", testProgram("largest_com"));
  pc::PcSetup setup;
  setup.programName = "@CMENU.COM";
  auto pc = startPc(scratch.path(), setup);
  ASSERT_EQ(pc->run(), pc::ProgramState::exited) << pc->machine().stopReason();
  EXPECT_EQ(pc->machine().exitCode(), 7);
}

TEST_F(ProgramFile, BatchFileRunOnlyWhenRegularAndSmall) {
  struct Case {
    const char* name;
    std::function<void()> layOut;
    std::string shown;  // on the screen once the command processor waits or ends
  };
  // The program types "C:PIPE.BAT" for the command processor, as a menu types its choice's batch file.
  const std::string batch = named("PIPE.BAT");
  const Case cases[] = {
      {"missing", [] {}, "not run in the preview: C:PIPE.BAT"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(batch.c_str(), 0600), 0); }, "C:PIPE.BAT is a FIFO, not a file: not run"},
      {"a folder", [&] { fs::create_directory(batch); }, "not run in the preview: C:PIPE.BAT"},
      {"a link out of the folder", [&] {
         writeFile(elsewhere.path() / "OTHER.BAT", "Echo elsewhere\r\n");
         fs::create_symlink(elsewhere.path() / "OTHER.BAT", batch);
       },
       "C:PIPE.BAT leads out of the folder: not run"},
      {"larger than the processor reads", [&] { scratch.write("PIPE.BAT", std::string(pc::largestBatchFile + 1, ' ')); },
       "C:PIPE.BAT is larger than the preview runs (1 MB): not run"},
      {"a batch file", [&] { scratch.write("PIPE.BAT", "@Echo Off\r\nEcho ran\r\n"); }, "ran"},
  };
  scratch.write("@CMENU.COM", testProgram("types_pipe_name"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(batch);
    c.layOut();
    pc::PcSetup setup;
    setup.programName = "@CMENU.COM";
    auto pc = startPc(scratch.path(), setup);
    pc::CommandProcessor shell(setup.programName);
    const pc::ProgramState state = pc::playKeys(shell, *pc, {});
    EXPECT_EQ(state, c.shown == "ran" ? pc::ProgramState::exited : pc::ProgramState::waiting);
    EXPECT_GE(rowHolding(pc->video().screen(), c.shown), 0) << screenLines(pc->video().screen());
  }
}

}  // namespace
}  // namespace pickmate::testing
