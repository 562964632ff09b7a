// pickmate on a real pseudo-terminal, read as a terminal emulator reads it:
// a folder named to clear the screen and move the cursor home is named in
// pickmate's message, and the screen shows the message as text.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pickmate
