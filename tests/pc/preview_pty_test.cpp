// pickmate preview on a real pseudo-terminal: the menu drawn, a choice's
// batch file run to its Call of the menu, and the menu back; the clock on
// the host's local time. The terminals users have: preview_terminal_test.cpp.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "example_menu.h"
#include "pty_terminal.h"

namespace pickmate::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* mainMenuHint = "Esc Exit to DOS";
constexpr const char* subMenuHint = "Esc Main Menu";

void startPreview(PtyTerminal& terminal, const ExampleMenu& example, const std::string& timeZone = "TZ=UTC") {
  terminal.start(PICKMATE_PROGRAM_PATH, {"TERM=xterm-256color", "HOME=" + example.folder().string(), timeZone},
                 example.folder(), {"preview", "C"});
}

// HH:MM of a moment in a zone a whole number of hours west of UTC.
std::string clockWestOfUtc(std::time_t moment, int hours) {
  moment -= hours * 3600;
  std::tm utc{};
  gmtime_r(&moment, &utc);
  auto twoDigits = [](int value) { return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; };
  return twoDigits(utc.tm_hour) + ":" + twoDigits(utc.tm_min);
}

TEST(PreviewPtyTest, AChoiceRunsAndCallsTheMenuBack) {
  ExampleMenu example;
  PtyTerminal terminal;
  startPreview(terminal, example);
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  EXPECT_NE(terminal.screenText().find("Brannock & White Office"), std::string::npos);
  terminal.send("\x1bOR");  // F3: the Accounts sub-menu
  ASSERT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
  terminal.send("\x1b[B\r");  // Down, Enter: Purchase ledger
  ASSERT_TRUE(terminal.waitForText("This Option has not been implemented yet.")) << terminal.screenText();
  ASSERT_TRUE(terminal.waitForText("Press any key to continue . . .")) << terminal.screenText();
  EXPECT_NE(terminal.screenText().find("Purchase ledger"), std::string::npos) << terminal.screenText();
  EXPECT_EQ(terminal.screenText().find(mainMenuHint), std::string::npos) << "the menu is gone while the batch file runs";
  terminal.send(" ");
  // "Call @CMENU F3": back in the sub-menu.
  ASSERT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
  terminal.settle();
  EXPECT_NE(terminal.screenText().find("Sales ledger"), std::string::npos) << terminal.screenText();
  terminal.send("\x1b");
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  terminal.pump(std::chrono::milliseconds(100));
  terminal.send("\x1b");
  EXPECT_EQ(terminal.waitForExit(), 0);
  // The shell gets a clear terminal back, not the emulated DOS screen under its prompt.
  EXPECT_EQ(terminal.screenText().find("implemented"), std::string::npos) << terminal.screenText();
  EXPECT_EQ(terminal.screenText().find_first_not_of(" \n"), std::string::npos) << terminal.screenText();
}

// On a terminal of 24 rows too, where the terminal's row 1 shows the
// screen's row 2: the click is on the choice the user sees under it.
TEST(PreviewPtyTest, UnrunCommandsShownAndTheMouseChooses) {
  ExampleMenu example;
  writeFile(example.folder() / "@C02.BAT", "@Echo Off\r\nCls\r\nEcho Starting the spreadsheet\r\nLOTUS.EXE /q\r\nCall @CMENU\r\n");
  for (int rows : {25, 24}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    PtyTerminal terminal(rows, 80);
    startPreview(terminal, example);
    ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
    terminal.settle();
    // A left click on Spreadsheet, at column 30 of the terminal's row that shows it (1-based cells).
    int shown = 1;
    while (shown < rows && terminal.row(shown).find("Spreadsheet") == std::string::npos) ++shown;
    ASSERT_NE(terminal.row(shown).find("Spreadsheet"), std::string::npos) << terminal.screenText();
    const std::string row = std::to_string(shown);
    terminal.send("\x1b[<35;30;" + row + "M");
    terminal.send("\x1b[<0;30;" + row + "M");
    terminal.send("\x1b[<0;30;" + row + "m");
    ASSERT_TRUE(terminal.waitForText("not run in the preview: LOTUS.EXE /q")) << terminal.screenText();
    EXPECT_NE(terminal.screenText().find("Starting the spreadsheet"), std::string::npos);
    terminal.send("x");
    ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
    terminal.pump(std::chrono::milliseconds(100));
    terminal.send("\x1b");
    EXPECT_EQ(terminal.waitForExit(), 0);
  }
}

// The shipped Set Options choice once pickmate options has written
// #OPT.BAT: the options file runs (its If, the chaining to #OPT, Set, Copy,
// Pause and the chaining to #CANCEL), shows PFIX and EDTR, and the menu
// comes back at the utility sub-menu; the folder on the host is as it was.
TEST(PreviewPtyTest, SetOptionsComesBackToTheUtilities) {
  ExampleMenu example;
  const fs::path built = fs::path(PICKMATE_PK_COM_PATH).parent_path();
  writeFile(example.folder() / "#TASK.COM", readFile(built / "task.com"));
  writeFile(example.folder() / "#CANCEL.BAT", readFile(built / "cancel.bat"));
  writeFile(example.folder() / "@C10@C01.BAT", readFile(fs::path(PICKMATE_EXAMPLE_PATH).parent_path() / "@C10@C01.BAT"));
  ProgramRequest options{PICKMATE_PROGRAM_PATH, {"PFIX="}, example.folder(), "EDLIN\nC\n", programDeadline, {}, {}};
  const ProgramResult answered = runRealProgram(options, {"options"});
  ASSERT_EQ(answered.status, 0) << answered.output;
  const auto before = folderContents(example.folder());

  PtyTerminal terminal;
  startPreview(terminal, example);
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  terminal.send("\x1b[21~");  // F10: the utility sub-menu
  ASSERT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
  terminal.send("\x1bOP");  // F1: Set Options
  ASSERT_TRUE(terminal.waitForText("Press any key to continue . . .")) << terminal.screenText();
  const std::string options_screen = terminal.screenText();
  for (const char* shown : {"#OPT", "Prefix Set to : @C", "Editor Set to : EDLIN", "Task Program  : @TASK.COM",
                            "Cancel Batch  : @CCANCEL.BAT"}) {
    EXPECT_NE(options_screen.find(shown), std::string::npos) << shown << "\n" << options_screen;
  }
  EXPECT_EQ(options_screen.find("not run"), std::string::npos) << options_screen;
  EXPECT_EQ(options_screen.find("is missing"), std::string::npos) << options_screen;
  terminal.send(" ");
  // "#CANCEL F10": "Call %PFIX%MENU %1", the menu at the utility sub-menu.
  ASSERT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
  terminal.settle();
  EXPECT_NE(terminal.screenText().find("Set Options (editor, prefix)"), std::string::npos) << terminal.screenText();
  terminal.send("\x1b");
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  terminal.pump(std::chrono::milliseconds(100));
  terminal.send("\x1b");
  EXPECT_EQ(terminal.waitForExit(), 0);
  EXPECT_EQ(folderContents(example.folder()), before) << "@TASK.COM was copied in the PC only";
}

// The menu's clock is the time of day of the user's zone, not UTC's.
TEST(PreviewPtyTest, TheStatusLineClockShowsTheHostsLocalTime) {
  ExampleMenu example;
  PtyTerminal terminal;
  const std::time_t before = std::time(nullptr);
  startPreview(terminal, example, "TZ=XST+03");
  ASSERT_TRUE(terminal.waitForText(mainMenuHint)) << terminal.screenText();
  // The menu may draw its clock a moment after the rest of the status line.
  ASSERT_TRUE(terminal.waitUntil([&] {
    const std::string row = terminal.row(25);
    return row.size() >= 79 && row[76] == ':';
  })) << terminal.screenText();
  const std::time_t after = std::time(nullptr);
  const std::string status = terminal.row(25);
  const std::string shown = status.substr(74, 5);
  EXPECT_TRUE(shown == clockWestOfUtc(before, 3) || shown == clockWestOfUtc(after, 3))
      << "shown " << shown << ", local time " << clockWestOfUtc(after, 3);
  terminal.send("\x1b");
  EXPECT_EQ(terminal.waitForExit(), 0);
}

}  // namespace
}  // namespace pickmate::testing
