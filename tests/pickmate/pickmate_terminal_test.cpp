// pickmate on a real pseudo-terminal, read as a terminal emulator reads it:
// a folder named to clear the screen and move the cursor home is named in
// pickmate's message, and the screen shows the message as text; a build
// on the screen tells of the definition's warnings once the screen is left.
#include <gtest/gtest.h>

#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;

TEST(PickmateOnTerminal, AFolderNameCannotDriveTheTerminal) {
  testing::ScratchDirectory scratch;
  const std::string hostile = "office\x1b[2J\x1b[H\x1b[7mX";
  testing::PtyTerminal terminal;
  terminal.start(PICKMATE_COMMAND_PATH, {"TERM=xterm"}, scratch.path(), {"new", hostile});
  ASSERT_TRUE(terminal.waitForText("is a menu directory now")) << terminal.screenText();
  EXPECT_EQ(terminal.waitForExit(), 0);
  EXPECT_TRUE(fs::exists(scratch.path() / hostile / "#PK.COM"));
  // Shown as text: nothing cleared, the cursor not sent home, no reverse video to change the rest.
  EXPECT_TRUE(terminal.row(1).starts_with("office?[2J?[H?[7mX is a menu directory now")) << terminal.screenText();
  EXPECT_EQ(terminal.row(3), "Next: cd 'office?[2J?[H?[7mX'") << terminal.screenText();
}

// A build lists no warning, but its last line says how many there are and
// which check lists them; the status stays the build's own, with a screen
// and without one.
TEST(PickmateOnTerminal, ABuildEndsSayingHowManyWarnings) {
  using namespace std::chrono_literals;
  const std::string told = "@CMENU.PCL: 3 warnings not listed here: 'pickmate check C' lists them";
  struct BuildCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string definition;
    int status;
  };
  const BuildCase cases[] = {
      {"on the screen", {"build", "C"}, "TEXT/7\r\nBORDER/1FF\r\nHEAD/0A\r\nF01=Mail\r\n", exitStatus::jobDone},
      {"without a screen, with an error besides",
       {"build", "--batch"},
       "TEXT/7\r\nBORDER/1FF\r\nHEAD/0A\r\nF11=Nothing\r\nF01=Mail\r\n",
       exitStatus::doneWithErrors},
  };
  for (const BuildCase& given : cases) {
    SCOPED_TRACE(given.what);
    testing::ScratchDirectory scratch;
    scratch.write("#PK.COM", testing::smallTemplate());
    scratch.write("@CMENU.PCL", given.definition);
    testing::PtyTerminal terminal;
    terminal.start(PICKMATE_COMMAND_PATH, {"TERM=xterm", "LANG=C.UTF-8"}, scratch.path(), given.arguments);
    if (given.arguments.size() == 2 && given.arguments[1] == "C") {
      ASSERT_TRUE(terminal.waitForText(testing::pausePrompt)) << terminal.screenText();
      terminal.settle(50ms);
      EXPECT_EQ(terminal.screenText().find("warning"), std::string::npos) << "nothing told on the builder's screen";
      terminal.send("\r");
    }
    EXPECT_EQ(terminal.waitForExit(), given.status);
    terminal.settle(50ms);
    EXPECT_EQ(terminal.row(terminal.cursorRow() - 1), told) << terminal.screenText();
    EXPECT_EQ(terminal.screenText().find(": warning: "), std::string::npos) << "no warning listed";
  }
}

}  // namespace
}  // namespace pickmate
