// The emulated PC's command processor running batch files as DOS does: the
// lines and their %-variables, Goto, Call and chaining, the errorlevel of a
// program of the folder, the files a batch file changes (in memory, never on
// the host), and the bounds of a batch file that never ends.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "command_processor.h"
#include "example_menu.h"
#include "key_playback.h"
#include "test_programs.h"

namespace pickmate::testing {
namespace {

namespace fs = std::filesystem;

// A key word as the BIOS gives it: scan code 39h in the high byte, ASCII 20h in the low one.
constexpr KeyWord space = 0x3920;

// Every row up to the last that shows anything, trailing blanks cut.
std::vector<std::string> rowsShown(const ScreenView& screen) {
  std::vector<std::string> rows;
  for (int row = 0; row < screen.rows(); ++row) {
    const std::string text = rowText(screen, row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes an
    // empty string. It stays in the list, because blank rows between others are part of what the
    // tests compare.
    rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

class CommandProcessorTest : public ::testing::Test {
 protected:
  // Every test needs CODE.COM in the folder before type() runs, since type() names it as the
  // program the PC loads.
  void SetUp() override { scratch.write("CODE.COM", testProgram("exit_code")); }

  // The command line typed at the DOS prompt, the keys given as it waits.
  pc::ProgramState type(const std::string& commandLine, const std::vector<KeyWord>& keys = {},
                        pc::InstructionBudget budget = {}) {
    pc::PcSetup setup;
    setup.programName = "CODE.COM";
    setup.budget = budget;
    // Each call replaces the PC and the shell, so no environment, errorlevel or in-memory file
    // change carries over from an earlier line. Only the scratch folder persists. Both stay
    // members so that a test can read the screen and the stop message after type() returns.
    pc = startPc(scratch.path(), setup);
    shell = std::make_unique<pc::CommandProcessor>(setup.programName);
    shell->typeAtPrompt(commandLine);
    return pc::playKeys(*shell, *pc, keys);
  }
  std::vector<std::string> rows() const { return rowsShown(pc->video().screen()); }

  ScratchDirectory scratch;
  std::unique_ptr<pc::EmulatedPc> pc;
  std::unique_ptr<pc::CommandProcessor> shell;
};

TEST_F(CommandProcessorTest, LinesRunAsDosRunsThem) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    std::string typed;
    // After the typed line, which shows at the prompt on row 1 with a blank
    // line after it, as every command has while Echo is on.
    std::vector<std::string> rows;
    // The default lets a case that waits for no key leave this out. A case needs one key for each
    // wait, or it ends as waiting instead of exited.
    std::vector<KeyWord> keys = {};
  };
  // In the goto case N grows from nothing to x to xx, which gives three passes before the If
  // matches. Goto labelverylong2 then lands on labelverylong1, as both begin with labelver, so
  // long1 and long2 are both shown.
  const Case cases[] = {
      {"echo: its setting, a blank line, one blank after the name dropped; lines echoed with the prompt",
       {{"T.BAT", "@Echo Off\r\nEcho\r\nEcho.\r\nEcho  two  spaces\r\nEcho On\r\nEcho\r\n@Echo Off\r\n"}},
       "T.BAT",
       {"ECHO is off", "", " two  spaces", "", "C:\\>Echo", "ECHO is on"}},
      {"variables: arguments, the environment in any case, %%, nothing for what is not set, Shift",
       {{"T.BAT", "@Echo Off\r\nSet Name=World\r\nEcho [%name%] [%NONE%] [%1] [%0] 100%% [%2]\r\nShift\r\n"
                  "Echo [%0] [%1] [%2]\r\n"}},
       "T.BAT one two",
       {"[World] [] [one] [T.BAT] 100% [two]", "[one] [two] []"}},
      {"goto back and forward, a label's first 8 characters in any case",
       {{"T.BAT", "@Echo Off\r\nSet N=\r\n:Again\r\nEcho pass%N%\r\nIf \"%N%\"==\"xx\" Goto labelverylong2\r\n"
                  "Set N=%N%x\r\ngoto AGAIN now\r\n:labelverylong1\r\nEcho long1\r\n:labelverylong2\r\nEcho long2\r\n"}},
       "T.BAT",
       {"pass", "passx", "passxx", "long1", "long2"}},
      {"a goto to no label ends every batch file",
       {{"T.BAT", "@Echo Off\r\nCall SUB.BAT\r\nEcho after\r\n"}, {"SUB.BAT", "Goto Nowhere\r\nEcho never\r\n"}},
       "T.BAT",
       {"Label not found"}},
      {"if: errorlevel at or above, exist, strings, each negated",
       {{"T.BAT", "@Echo Off\r\nCall CODE 3\r\nIf Errorlevel 3 Echo ge3\r\nIf Errorlevel 4 Echo ge4\r\n"
                  "If Not Errorlevel 4 Echo lt4\r\nIf Exist code.com Echo there\r\nIf Exist NONE.TXT Echo wrong\r\n"
                  "If Not Exist NONE.TXT Echo absent\r\nIf a==A Echo wrong\r\nIf Not a==b Echo differ\r\n"
                  "CODE 0\r\nIf Not Errorlevel 1 Echo zero\r\nIf Errorlevel x Echo wrong\r\n"}},
       "T.BAT",
       {"ge3", "lt4", "there", "absent", "differ", "zero", "Syntax error"}},
      {"call comes back with the echo it left; a batch file named without call never does",
       {{"T.BAT", "@Echo Off\r\nCall SUB.BAT x,y\r\nEcho back %1\r\nNEXT z\r\nEcho never\r\n"},
        {"SUB.BAT", "Echo On\r\n@Echo in sub %1 %2\r\n"},
        {"NEXT.BAT", "@Echo next %1\r\n"}},
       "T.BAT a",
       // The blank lines of Echo On in the called file, up to its end.
       {"", "in sub x y", "", "back a", "next z"}},
      {"a program or command the preview does not run: shown, a key, errorlevel 0",
       {{"T.BAT", "@Echo Off\r\nCODE 5\r\nLOTUS.EXE /q\r\nIf Not Errorlevel 1 Echo level 0\r\nNOPE\r\nEcho %1|More\r\n"},
        {"LOTUS.EXE", "MZ"}},
       "T.BAT",
       {"not run in the preview: LOTUS.EXE /q", "level 0", "not run in the preview: NOPE",
        "not run in the preview: Echo |More"},
       {space, space, space}},
      {"pause waits for its key and goes on",
       {{"T.BAT", "@Echo Off\r\nPause\r\nEcho after\r\n"}}, "T.BAT", {"Press any key to continue . . .", "after"}, {space}},
      {"set lists the environment; a name without a value is an error",
       {{"T.BAT", "@Echo Off\r\nSet A=1\r\nSet B = 2\r\nSet A=\r\nSet\r\nSet C\r\n"}},
       "T.BAT",
       {"COMSPEC=C:\\COMMAND.COM", "B = 2", "Syntax error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, bytes] : c.files) scratch.write(name, bytes);
    EXPECT_EQ(type(c.typed, c.keys), pc::ProgramState::exited) << screenLines(pc->video().screen());
    // Row 0 is blank, row 1 holds the prompt with the typed line, and row 2 is blank again; the
    // case's own rows follow from row 3.
    std::vector<std::string> expected = {"", "C:\\>" + c.typed, ""};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(rows(), expected);
    // Files such as SUB.BAT would otherwise still be there for the next case and could be found by
    // it. CODE.COM is not in the list and stays.
    for (const auto& [name, bytes] : c.files) fs::remove(scratch.path() / name);
  }
}

TEST_F(CommandProcessorTest, ExitCodeIsTheErrorlevel) {
  // Errorlevel 2 takes the Goto past the line that would show wrong, and CODE 300 then leaves the
  // final code.
  scratch.write("T.BAT", "@Echo Off\r\nCall CODE 2\r\nIf Errorlevel 2 Goto Two\r\nEcho wrong\r\n:Two\r\nCODE 300\r\n");
  EXPECT_EQ(type("T.BAT"), pc::ProgramState::exited);
  // DOS keeps one byte of an exit code: 300 - 256 = 44.
  EXPECT_EQ(shell->errorLevel(), 300 & 0xFF);
  // Nothing is shown by the batch file, so the blank row after the typed line is the last one and
  // rowsShown cuts it.
  EXPECT_EQ(rows(), (std::vector<std::string>{"", "C:\\>T.BAT"}));

  // @TASK asks and waits in the PC; its answer is the errorlevel the next line tests.
  scratch.write("@TASK.COM", readFile(fs::path(PICKMATE_PK_COM_PATH).parent_path() / "task.com"));
  // The answer y must leave an errorlevel below 2, so that both lines show, and n one of 2 or
  // more, so that only asked does.
  scratch.write("T.BAT", "@Echo Off\r\nCall @TASK YN Copy the reports?\r\nIf Errorlevel 2 Goto Skip\r\nEcho copied\r\n"
                         ":Skip\r\nEcho asked\r\n");
  // No key is given here, so the run must halt at the question. The checks below read that halted
  // screen, which is why a failure ends the test.
  ASSERT_EQ(type("T.BAT"), pc::ProgramState::waiting) << shell->stopMessage(*pc, "");
  EXPECT_EQ(shell->program(), "@TASK.COM");
  EXPECT_GE(rowHolding(pc->video().screen(), "Copy the reports? [Y,N]"), 0) << screenLines(pc->video().screen());
  for (const auto& [key, shown] : {std::pair<KeyWord, std::vector<std::string>>{0x1579, {"copied", "asked"}},
                                   {0x316E, {"asked"}}}) {
    // The whole batch file runs again from the start, this time with the answer ready: 1579h is y,
    // 316Eh is n.
    EXPECT_EQ(type("T.BAT", {key}), pc::ProgramState::exited);
    const std::vector<std::string> all = rows();
    // Only the last rows are compared, as the question stands above them. Without this check a
    // short screen would put the iterator before the beginning.
    ASSERT_GE(all.size(), shown.size());
    EXPECT_EQ(std::vector<std::string>(all.end() - static_cast<std::ptrdiff_t>(shown.size()), all.end()), shown)
        << screenLines(pc->video().screen());
  }
}

TEST_F(CommandProcessorTest, FileChangesStayInThePcAndOffTheHost) {
  scratch.write("NOTES.TXT", "old notes\r\n");
  // The redirections name the file in two cases to show it is one file. Its two lines appear
  // twice, typed once as NOTES.TXT and once as KEPT.TXT. Each >Nul keeps Copy's own message off
  // the screen, while the last Copy has none, so its failure shows.
  scratch.write("T.BAT",
                "@Echo Off\r\n"
                "Copy CODE.COM RUN.COM >Nul\r\nCall RUN 4\r\nIf Errorlevel 4 Echo ran the copy\r\n"
                "Echo first>NOTES.TXT\r\nEcho second >>notes.txt\r\nType NOTES.TXT\r\n"
                "Ren NOTES.TXT KEPT.TXT\r\nIf Not Exist NOTES.TXT Type KEPT.TXT\r\n"
                "Del KEPT.TXT\r\nIf Not Exist KEPT.TXT Echo deleted\r\n"
                "Md SUB\r\nIf Exist SUB\\NUL Echo a folder\r\nCopy CODE.COM SUB >Nul\r\nCall SUB\\CODE 6\r\n"
                "If Errorlevel 6 Echo ran from the folder\r\n"
                "Del CODE.COM\r\nIf Not Exist CODE.COM Echo gone\r\nCall CODE 1\r\n"
                "Copy NONE.TXT X.TXT\r\nMd SUB\r\n");
  // Taken after the test's own files are written, so any later difference would come from the run.
  const auto before = folderContents(scratch.path());
  // The one key answers the wait at Call CODE 1, whose program the batch file has just deleted.
  ASSERT_EQ(type("T.BAT", {space}), pc::ProgramState::exited);
  EXPECT_EQ(rows(), (std::vector<std::string>{"", "C:\\>T.BAT", "", "ran the copy", "first", "second", "first", "second",
                                              "deleted", "a folder", "ran from the folder", "gone",
                                              "not run in the preview: Call CODE 1", "File not found - NONE.TXT",
                                              "        0 file(s) copied", "Unable to create directory"}));
  EXPECT_EQ(folderContents(scratch.path()), before) << "nothing on the host changed";
}

TEST_F(CommandProcessorTest, EndlessLoopRunsInSlicesToItsBudget) {
  scratch.write("LOOP.BAT", "@Echo Off\r\n:a\r\nGoto a\r\n");
  // The first number is the limit this loop meets, as the message below repeats it.
  const pc::InstructionBudget budget{2'000'000, 8'000'000};
  EXPECT_EQ(type("LOOP.BAT", {}, budget), pc::ProgramState::stopped);
  EXPECT_EQ(shell->stopMessage(*pc, "CODE.COM"),
            "the batch file stopped in the emulated PC: 2000000 instructions without waiting for a key, at LOOP.BAT, line 3");

  // Each slice comes back, so that the caller takes the exit key and signals in between.
  pc::PcSetup setup;
  setup.programName = "CODE.COM";
  // A PC and shell of their own are used here because type() plays on until the program waits or
  // ends, and this check needs a single slice.
  auto fresh = startPc(scratch.path(), setup);
  pc::CommandProcessor slices("CODE.COM");
  slices.typeAtPrompt("LOOP.BAT");
  // Work is counted from here, so whatever was charged before the slice does not matter.
  const std::uint64_t start = fresh->machine().work();
  EXPECT_EQ(slices.runSlice(*fresh), pc::ProgramState::running);
  // The slice may overshoot its share by the charge of one batch line, with 100 to spare.
  EXPECT_LE(fresh->machine().work() - start, pc::sliceWork + pc::batchLineWork + 100);
}

TEST_F(CommandProcessorTest, SelfCallRunsOutOfMemoryByName) {
  // Each Call opens one more level and none ever finishes, so only the limit on depth ends it.
  scratch.write("SELF.BAT", "@Echo Off\r\nCall SELF.BAT\r\nEcho never\r\n");
  EXPECT_EQ(type("SELF.BAT"), pc::ProgramState::waiting);
  // The message has to be the last row, and the PC waits for a key with it on the screen.
  EXPECT_EQ(rows().back(), "Insufficient memory: batch files called 100 deep, the last SELF.BAT");
  EXPECT_EQ(type("SELF.BAT", {space}), pc::ProgramState::exited);
  // Every level still has its last line to run. None may do so once the key is pressed: the error
  // ends the whole chain, not just the deepest call.
  EXPECT_EQ(rowHolding(pc->video().screen(), "never"), -1);
}

}  // namespace
}  // namespace pickmate::testing
