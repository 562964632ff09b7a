// pickmate preview --watch on a real pseudo-terminal: the definition saved
// as editors save it (a new file renamed over it), and the new menu shown
// where the user was; a save with an error leaves the last good menu and
// shows the error on the last row until a save that mends it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "example_menu.h"
#include "folder_lock_waiters.h"
#include "pty_terminal.h"
#include "real_program.h"

namespace pickmate::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* subMenuHint = "Esc Main Menu";

// As vim and Emacs save: the whole new text in a file of its own, renamed over the old one.
void saveByRename(const ExampleMenu& menu, const std::string& definition) {
  writeFile(menu.folder() / "@CMENU.PCL.new", definition);
  fs::rename(menu.folder() / "@CMENU.PCL.new", menu.folder() / "@CMENU.PCL");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The row of the screen that holds the text, 1..25; 0 when none does.
int rowHolding(const PtyTerminal& terminal, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (terminal.row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// The block is the example's BLOCK/4F: white on red, ANSI's colour 1 on a
// terminal of 16 colours.
bool blockOn(const PtyTerminal& terminal, const std::string& text) {
  const int row = rowHolding(terminal, text);
  return row != 0 && terminal.cell(row, static_cast<int>(terminal.row(row).find(text)) + 1).backgroundIndex == 1;
}

void startWatching(PtyTerminal& terminal, const ExampleMenu& example) {
  terminal.start(PICKMATE_PROGRAM_PATH, {"TERM=xterm-256color", "HOME=" + example.folder().string(), "TZ=UTC"},
                 example.folder(), {"preview", "--watch", "C"});
}

TEST(PreviewWatchTest, NewMenuWhereUserWasErrorUntilMended) {
  ExampleMenu example;
  const std::string definition = readFile(example.folder() / "@CMENU.PCL");
  PtyTerminal terminal;
  startWatching(terminal, example);
  ASSERT_TRUE(terminal.waitForText("Esc Exit to DOS")) << terminal.screenText();
  terminal.send("\x1bOR");  // F3: the Accounts sub-menu
  ASSERT_TRUE(terminal.waitForText(subMenuHint)) << terminal.screenText();
  terminal.send("\x1b[B");  // Down: the block on Purchase ledger
  ASSERT_TRUE(terminal.waitUntil([&] { return blockOn(terminal, "Purchase ledger"); })) << terminal.screenText();

  const std::string renamed = replaced(definition, "F03F02=Purchase ledger", "F03F02=Purchase journal");
  saveByRename(example, renamed);
  ASSERT_TRUE(terminal.waitForText("Purchase journal")) << terminal.screenText();
  terminal.settle();
  EXPECT_NE(terminal.screenText().find(subMenuHint), std::string::npos) << "still the sub-menu: " << terminal.screenText();
  EXPECT_TRUE(blockOn(terminal, "Purchase journal")) << "the block on the choice it was on";
  EXPECT_EQ(terminal.screenText().find("Purchase ledger"), std::string::npos);

  // A line the builder counts as an error: the menu stays, the error shows on the last row.
  saveByRename(example, replaced(renamed, "F03F03=Month-end reports", "F03F03=Month-end reports\r\nF11=Eleven"));
  ASSERT_TRUE(terminal.waitForText("error: syntax error")) << terminal.screenText();
  EXPECT_NE(terminal.row(25).find("@CMENU.PCL:"), std::string::npos) << terminal.row(25);
  EXPECT_NE(terminal.row(25).find(": error: syntax error at \"F11\""), std::string::npos) << terminal.row(25);
  EXPECT_TRUE(blockOn(terminal, "Purchase journal")) << "the last good menu: " << terminal.screenText();

  // The mend: the error goes, the new text comes, the block stays where it was.
  saveByRename(example, replaced(definition, "F03F02=Purchase ledger", "F03F02=Purchase daybook"));
  ASSERT_TRUE(terminal.waitForText("Purchase daybook")) << terminal.screenText();
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.screenText().find("error") == std::string::npos; }))
      << terminal.screenText();
  EXPECT_NE(terminal.row(25).find(subMenuHint), std::string::npos) << terminal.row(25);
  EXPECT_TRUE(blockOn(terminal, "Purchase daybook"));

  terminal.send("\x1d");  // Ctrl-]: the watch ends with the preview
  EXPECT_EQ(terminal.waitForExit(), 0);
}

// The turn every build of a folder waits for, held as another build holds it
// while it waits at a question in another terminal.
class FolderHeld {
 public:
  explicit FolderHeld(const fs::path& folder) : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(flock(descriptor_, LOCK_EX), 0) << folder;
  }
  ~FolderHeld() { release(); }
  void release() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_;
};

// A watched build may wait for its turn at the folder (or take long): the
// menu answers its keys and the exit key meanwhile, and the new menu comes
// once the build is done.
TEST(PreviewWatchTest, TakesKeysWhileABuildWaitsForTheFolder) {
  ExampleMenu example;
  const std::string definition = readFile(example.folder() / "@CMENU.PCL");
  PtyTerminal terminal;
  startWatching(terminal, example);
  ASSERT_TRUE(terminal.waitForText("Esc Exit to DOS")) << terminal.screenText();

  FolderHeld held(example.folder());
  saveByRename(example, replaced(definition, "F03F02=Purchase ledger", "F03F02=Purchase journal"));
  ASSERT_TRUE(waitForFolderLockWaiter(example.folder(), ptyTimeout)) << "the save was never built";
  terminal.send("\x1bOR");  // F3: the Accounts sub-menu
  ASSERT_TRUE(terminal.waitForText(subMenuHint)) << "no key taken while the build waits: " << terminal.screenText();
  EXPECT_NE(terminal.screenText().find("Purchase ledger"), std::string::npos) << "the old menu until the build is done";
  held.release();
  ASSERT_TRUE(terminal.waitForText("Purchase journal")) << terminal.screenText();
  EXPECT_NE(terminal.screenText().find(subMenuHint), std::string::npos) << "where the user was";

  FolderHeld heldAgain(example.folder());
  saveByRename(example, replaced(definition, "F03F02=Purchase ledger", "F03F02=Purchase daybook"));
  ASSERT_TRUE(waitForFolderLockWaiter(example.folder(), ptyTimeout)) << "the save was never built";
  terminal.send("\x1d");  // Ctrl-]
  EXPECT_EQ(terminal.waitForExit(), 0) << "the exit key waited for the build";
  // The save is built all the same once the folder is free, by a build no terminal ends.
  heldAgain.release();
  const std::string built = "Purchase daybook";
  bool found = false;
  for (auto deadline = std::chrono::steady_clock::now() + programDeadline;
       !found && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(50ms);
    found = readFile(example.folder() / "@CMENU.COM").find(built) != std::string::npos;
  }
  EXPECT_TRUE(found) << "@CMENU.COM of the last save";
}

}  // namespace
}  // namespace pickmate::testing
