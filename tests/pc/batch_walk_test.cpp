// A choice's batch file walked on the emulated PC's screen.
#include <gtest/gtest.h>

#include "batch_walk.h"
#include "example_menu.h"

namespace pickmate::testing {
namespace {

struct Walked {
  pc::BatchEnd end;
  int keyWaits = 0;
  std::vector<std::string> rows;  // the screen's rows, trailing blanks cut
};

// Runs a program that exits at once, then walks the batch text over the screen it leaves. The rows
// are copied out, as the PC ends with this function.
Walked walk(const std::string& batch) {
  ScratchDirectory scratch;
  // The length 5 is needed because the second byte is zero, where a plain C string would end.
  scratch.write("IDLE.COM", std::string("\xB8\x00\x4C\xCD\x21", 5));  // mov ax, 4C00h / int 21h
  pc::PcSetup setup;
  setup.programName = "IDLE.COM";
  auto pc = startPc(scratch.path(), setup);
  EXPECT_EQ(pc->run(), pc::ProgramState::exited);
  Walked walked;
  // A wait for a key is counted and answered at once, so no test hangs at a pause.
  walked.end = pc::walkBatchFile(pc->video(), batch, "@CMENU", [&] { ++walked.keyWaits; });
  for (int row = 0; row < screenRows; ++row) {
    std::string text = rowText(pc->video().screen(), row);
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an empty
    // text.
    walked.rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  return walked;
}

std::vector<std::string> shownRows(const Walked& walked) {
  std::vector<std::string> rows;
  for (const std::string& row : walked.rows) {
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

TEST(BatchWalkTest, APlaceholderShowsPausesAndCallsTheMenu) {
  // The walk ends at the Call, so the echoes after it must not show. The literal is split after
  // \x1A because the E of Echo would be read as another hex digit.
  const Walked walked = walk(
      "Echo Off\r\nCls\r\nEcho \xBA F2  \xBA  Spreadsheet\r\nEcho \xFF\r\nRem nothing\r\nPause\r\nCall @CMENU F3\r\n"
      "Echo never\r\n\x1A" "Echo after the end of the file\r\n");
  EXPECT_TRUE(walked.end.menuCalled);
  EXPECT_EQ(walked.end.program, "@CMENU.COM");
  EXPECT_EQ(walked.end.commandTail, " F3");
  EXPECT_EQ(walked.keyWaits, 1);
  EXPECT_EQ(shownRows(walked), (std::vector<std::string>{"\xBA F2  \xBA  Spreadsheet", "\xFF",
                                                           "Press any key to continue . . ."}));
}

TEST(BatchWalkTest, OthersShownNotRunAndEchoAsDosDoes) {
  // There is no Pause here: the one wait comes with the program that is not run. The last line
  // counts as the menu despite its path, small letters and missing Call.
  const Walked walked = walk("Cls\r\nwp.exe letter.doc\r\n@Echo hello\r\n@echo off\r\nC:\\MENUS\\@cmenu.com F10\r\n");
  EXPECT_TRUE(walked.end.menuCalled);
  EXPECT_EQ(walked.end.commandTail, " F10");
  EXPECT_EQ(walked.keyWaits, 1);
  EXPECT_EQ(shownRows(walked), (std::vector<std::string>{"C:\\>wp.exe letter.doc",
                                                           "not run in the preview: wp.exe letter.doc", "hello"}));
}

TEST(BatchWalkTest, ABatchFileWithoutTheMenuEndsAtThePrompt) {
  // No call at all, another menu's prefix, and the right name with the wrong extension.
  for (const char* batch : {"@Echo Off\r\nEcho done\r\n", "@Call @DMENU\r\n", "@Call @CMENU.TXT\r\n"}) {
    SCOPED_TRACE(batch);
    EXPECT_FALSE(walk(batch).end.menuCalled);
  }
}

}  // namespace
}  // namespace pickmate::testing
