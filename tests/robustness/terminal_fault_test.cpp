// The builder on a real pseudo-terminal when the outside world interferes:
// SIGTERM and SIGHUP in the middle of a build, a terminal smaller than 80x25
// and one resized while the builder waits. Each run ends by itself with the
// terminal as it was before and the files as far as they were written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ioctl.h>

#include <thread>

#include "failure.h"
#include "menu_fixture.h"
#include "program_run.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace pickmate {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PtyTerminal;
using testing::ScratchDirectory;

void expectTerminalRestored(const PtyTerminal& pty, const termios& before) {
  termios after = pty.settings();
  EXPECT_EQ(after.c_lflag & (ECHO | ICANON | ISIG), before.c_lflag & (ECHO | ICANON | ISIG));
  EXPECT_EQ(after.c_iflag & (ICRNL | IXON), before.c_iflag & (ICRNL | IXON));
  EXPECT_TRUE(pty.cursorVisible());
  EXPECT_TRUE(pty.cursorBlinking()) << "the terminal's own cursor shape again";
}

class SignalMidBuild : public ::testing::TestWithParam<int> {};

// The copy of a large template is the longest stretch without a key wait;
// the signal arrives while the program is held in the middle of it.
TEST_P(SignalMidBuild, DuringTheCopyEndsAtTheNextOutputWithTheCopyAsFarAsWritten) {
  ScratchDirectory directory;
  std::string pkCom = testing::smallTemplate() + std::string(24 * 1024 * 1024, 'p');
  testing::writeFile(directory.path() / "#PK.COM", pkCom);
  testing::writeFile(directory.path() / "@CMENU.PCL", testing::smallDefinition);
  PtyTerminal pty;
  const termios before = pty.settings();
  pty.start(PICKMATE_BUILDER_PATH, {"PFIX=@C"}, directory.path());

  fs::path copy = directory.path() / "@CMENU.COM";
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!(fs::exists(copy) && fs::file_size(copy) > 0) && std::chrono::steady_clock::now() < deadline) {
    pty.pump(1ms);
  }
  kill(pty.pid(), SIGSTOP);
  ASSERT_GT(fs::file_size(copy), 0u) << "the copy had not begun";
  ASSERT_LT(fs::file_size(copy), pkCom.size()) << "the copy was over before the signal";
  kill(pty.pid(), GetParam());
  kill(pty.pid(), SIGCONT);

  EXPECT_EQ(pty.waitForExit(10s), exitStatus::signalBase + GetParam());
  expectTerminalRestored(pty, before);
  std::string copied = testing::readFile(copy);
  EXPECT_LT(copied.size(), pkCom.size());
  EXPECT_TRUE(pkCom.starts_with(copied)) << "what was written is the template's beginning";
  EXPECT_FALSE(fs::exists(directory.path() / "@C01.BAT"));
  EXPECT_EQ(pty.screenText().find("Completed"), std::string::npos);
}

// At the syntax question: the definition file was being read, nothing else written.
TEST_P(SignalMidBuild, AtTheSyntaxQuestionEndsWithNothingWritten) {
  ScratchDirectory directory;
  testing::writeFile(directory.path() / "#PK.COM", testing::smallTemplate());
  testing::writeFile(directory.path() / "@CMENU.PCL", "F01=a\r\nHEAD1\r\nF02=b\r\n");
  PtyTerminal pty;
  const termios before = pty.settings();
  pty.start(PICKMATE_BUILDER_PATH, {"PFIX=@C"}, directory.path());
  ASSERT_TRUE(pty.waitForText("Enter 'Q' to quit"));

  kill(pty.pid(), GetParam());

  EXPECT_EQ(pty.waitForExit(), exitStatus::signalBase + GetParam());
  expectTerminalRestored(pty, before);
  EXPECT_FALSE(fs::exists(directory.path() / "@CMENU.COM"));
  EXPECT_FALSE(fs::exists(directory.path() / "@C01.BAT"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalMidBuild, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGHUP"; });

void layOutSyntaxErrorMenu(const fs::path& directory) {
  testing::writeFile(directory / "#PK.COM", testing::smallTemplate());
  testing::writeFile(directory / "@CMENU.PCL", "HEAD1\r\n" + testing::smallDefinition);
}

// The screen stays 80x25 in the program; a smaller terminal shows what fits.
TEST(TerminalSize, ASmallerTerminalRunsTheWholeBuild) {
  ScratchDirectory directory;
  layOutSyntaxErrorMenu(directory.path());
  PtyTerminal pty(20, 60);
  const termios before = pty.settings();
  pty.start(PICKMATE_BUILDER_PATH, {"PFIX=@C"}, directory.path());
  ASSERT_TRUE(pty.waitForText("Enter 'Q' to quit"));
  pty.send("C");
  ASSERT_TRUE(pty.waitForText("*** Press 'ENTER'"));
  pty.send("\r");

  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors) << "the syntax error skipped with C counts";
  expectTerminalRestored(pty, before);
  for (const char* name : testing::smallDefinitionBatchFiles) EXPECT_TRUE(fs::exists(directory.path() / name)) << name;
}

TEST(TerminalSize, AResizeWhileWaitingChangesNothing) {
  ScratchDirectory directory;
  layOutSyntaxErrorMenu(directory.path());
  PtyTerminal pty;
  const termios before = pty.settings();
  pty.start(PICKMATE_BUILDER_PATH, {"PFIX=@C"}, directory.path());
  ASSERT_TRUE(pty.waitForText("Enter 'Q' to quit"));

  for (auto [rows, columns] : {std::pair{10, 40}, std::pair{50, 132}, std::pair{25, 80}}) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ASSERT_EQ(ioctl(pty.programSide(), TIOCSWINSZ, &size), 0);  // the kernel sends SIGWINCH
    pty.pump(50ms);
  }
  pty.send("C");
  ASSERT_TRUE(pty.waitForText("*** Press 'ENTER'"));
  EXPECT_TRUE(pty.row(1).starts_with("╔══")) << "the banner in place after the resizes";
  pty.send("\r");

  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors) << "the syntax error skipped with C counts";
  expectTerminalRestored(pty, before);
  for (const char* name : testing::smallDefinitionBatchFiles) EXPECT_TRUE(fs::exists(directory.path() / name)) << name;
}

}  // namespace
}  // namespace pickmate
