// The builder on a real pseudo-terminal when the outside world interferes:
// SIGTERM and SIGHUP in the middle of a build, a terminal too small for the
// screen, one resized while the builder waits, and a stop and continue (job control). Each run ends by itself with the
// terminal as it was before and the files as far as they were written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ioctl.h>

#include <thread>

#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "real_program.h"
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
// the signal arrives while the program is held in the middle of it: it
// stops itself after its first write of the copy.
TEST_P(SignalMidBuild, InTheCopyEndsAtTheNextOutput) {
  ScratchDirectory directory;
  std::string pkCom = testing::smallTemplate() + std::string(24 * 1024 * 1024, 'p');
  testing::writeFile(directory.path() / "#PK.COM", pkCom);
  testing::writeFile(directory.path() / "@CMENU.PCL", testing::smallDefinition);
  PtyTerminal pty;
  const termios before = pty.settings();
  pty.start(PICKMATE_BUILDER_PATH,
            {"PFIX=@C", "TERM=xterm-256color", "LANG=C.UTF-8", "LD_PRELOAD=" PICKMATE_STOP_AFTER_FIRST_WRITE,
             "PICKMATE_STOP_AFTER_WRITING=@CMENU.COM", "ASAN_OPTIONS=verify_asan_link_order=0"},
            directory.path());

  fs::path copy = directory.path() / "@CMENU.COM";
  ASSERT_TRUE(pty.waitForStop()) << "never stopped in the copy: " << pty.screenText();
  ASSERT_GT(fs::file_size(copy), 0u) << "the copy had not begun";
  ASSERT_LT(fs::file_size(copy), pkCom.size()) << "the copy was over before the signal";
  kill(pty.pid(), GetParam());
  kill(pty.pid(), SIGCONT);

  EXPECT_EQ(pty.waitForExit(), exitStatus::signalBase + GetParam());
  expectTerminalRestored(pty, before);
  std::string copied = testing::readFile(copy);
  EXPECT_LT(copied.size(), pkCom.size());
  EXPECT_TRUE(pkCom.starts_with(copied)) << "what was written is the template's beginning";
  EXPECT_FALSE(fs::exists(directory.path() / "@C01.BAT"));
  // What it wrote, not the last screen: by the stop, the copy's marks may
  // have scrolled its line off the screen.
  const std::string& written = pty.output();
  const std::size_t copying = written.find("* Copying Menu Program");
  EXPECT_NE(copying, std::string::npos) << pty.screenText();
  EXPECT_EQ(written.find("* Building", copying), std::string::npos) << pty.screenText();
  EXPECT_EQ(written.find("Completed"), std::string::npos) << pty.screenText();
}

// At the syntax question: the definition file was being read, nothing else written.
TEST_P(SignalMidBuild, AtTheQuestionEndsWritingNothing) {
  ScratchDirectory directory;
  testing::writeFile(directory.path() / "#PK.COM", testing::smallTemplate());
  testing::writeFile(directory.path() / "@CMENU.PCL", "F01=a\r\nHEAD1\r\nF02=b\r\n");
  PtyTerminal pty;
  const termios before = pty.settings();
  pty.start(PICKMATE_BUILDER_PATH, {"PFIX=@C", "TERM=xterm-256color", "LANG=C.UTF-8"}, directory.path());
  ASSERT_TRUE(pty.waitForText("Enter 'Q' to quit"));

  kill(pty.pid(), GetParam());

  EXPECT_EQ(pty.waitForExit(), exitStatus::signalBase + GetParam());
  expectTerminalRestored(pty, before);
  EXPECT_FALSE(fs::exists(directory.path() / "@CMENU.COM"));
  EXPECT_FALSE(fs::exists(directory.path() / "@C01.BAT"));
}

INSTANTIATE_TEST_SUITE_P(, SignalMidBuild, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGHUP"; });

void layOutSyntaxErrorMenu(const fs::path& directory) {
  testing::writeFile(directory / "#PK.COM", testing::smallTemplate());
  testing::writeFile(directory / "@CMENU.PCL", "HEAD1\r\n" + testing::smallDefinition);
}

const std::string question = "Enter 'Q' to quit, 'C' to continue?";
const std::vector<std::string> userTerminal = {"PFIX=@C", "TERM=xterm-256color", "LANG=C.UTF-8"};

// The first rows of two screens, cell by cell: text and colours.
void expectSameScreen(const PtyTerminal& shown, const PtyTerminal& reference, int rows = 25) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= 80; ++column) {
      testing::PtyCell got = shown.cell(row, column), expected = reference.cell(row, column);
      EXPECT_EQ(got.text, expected.text) << "row " << row << " column " << column;
      EXPECT_EQ(got.foreground, expected.foreground) << "row " << row << " column " << column;
      EXPECT_EQ(got.background, expected.background) << "row " << row << " column " << column;
    }
  }
}

// The builder started on a pty of that size with a definition whose first line is a syntax error.
struct SyntaxErrorBuild {
  explicit SyntaxErrorBuild(int rows = 25, int columns = 80) : pty(rows, columns) {
    layOutSyntaxErrorMenu(directory.path());
    before = pty.settings();
    pty.start(PICKMATE_BUILDER_PATH, userTerminal, directory.path());
  }
  // Waits for the question and keeps the screen it shows.
  bool reachTheQuestion() {
    bool reached = pty.waitForText(question);
    pty.settle(100ms);
    asked = pty.screenText();
    return reached;
  }
  // Waits for the question written as a line, after the bytes already read.
  bool reachTheQuestionAsALine(std::size_t after = 0) {
    return pty.waitUntil([&] { return pty.output().find("»»»═══» " + question, after) != std::string::npos; });
  }
  void finish() {
    pty.send("C");
    ASSERT_TRUE(pty.waitForText(testing::pausePrompt)) << pty.screenText();
    pty.send("\r");
    EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors) << "the syntax error skipped with C counts";
    expectTerminalRestored(pty, before);
    for (const char* name : testing::smallDefinitionBatchFiles) {
      EXPECT_TRUE(fs::exists(directory.path() / name)) << name;
    }
  }

  ScratchDirectory directory;
  PtyTerminal pty;
  termios before{};
  std::string asked;
};

// A tmux pane: the screen as plain lines, the question asked all the same;
// once the terminal is large enough, the whole screen drawn.
TEST(TerminalSize, ASmallTerminalGetsLinesThenTheWholeScreen) {
  SyntaxErrorBuild reference;
  ASSERT_TRUE(reference.reachTheQuestion());

  SyntaxErrorBuild small(20, 60);
  PtyTerminal& pty = small.pty;
  ASSERT_TRUE(small.reachTheQuestionAsALine()) << pty.output();
  pty.settle(100ms);
  EXPECT_EQ(pty.output().find('\x1b'), std::string::npos) << "plain lines: " << pty.output();
  EXPECT_EQ(pty.row(pty.cursorRow() - 1), "»»»═══» " + question) << "the question waits below its line";
  EXPECT_EQ(pty.cursorColumn(), 1);
  EXPECT_NE(pty.screenText().find("\nHEAD1\n»»»═══» Syntax Error: HEAD1\n"), std::string::npos) << pty.screenText();

  pty.resize(24, 80);
  ASSERT_TRUE(small.reachTheQuestion()) << pty.screenText();
  expectSameScreen(pty, reference.pty, 24);
  EXPECT_EQ(pty.cursorRow(), reference.pty.cursorRow());
  EXPECT_EQ(pty.cursorColumn(), reference.pty.cursorColumn());
  small.finish();
}

// Whatever the terminal did with its content on a resize, the screen comes back whole.
TEST(TerminalSize, EveryResizeRedrawsTheWholeScreen) {
  SyntaxErrorBuild build;
  PtyTerminal& pty = build.pty;
  ASSERT_TRUE(build.reachTheQuestion());

  for (auto [rows, columns] : {std::pair{10, 40}, std::pair{50, 132}, std::pair{24, 80}, std::pair{25, 80}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    const std::size_t before = pty.output().size();
    pty.resize(rows, columns);
    pty.emulate("\x1b[2J");  // as a terminal may lose its content
    if (rows >= 24) {
      ASSERT_TRUE(pty.waitForText(question)) << pty.screenText();
      EXPECT_TRUE(pty.row(1).starts_with("╔══"));
    } else {
      // The text so far as lines, wrapped by the terminal, the question last.
      ASSERT_TRUE(build.reachTheQuestionAsALine(before)) << pty.output().substr(before);
      ASSERT_TRUE(pty.waitUntil([&] { return pty.row(pty.cursorRow() - 1) == "ue?"; })) << pty.screenText();
    }
  }
  pty.settle(100ms);
  EXPECT_EQ(pty.screenText(), build.asked);
  build.finish();
}

class JobControl : public ::testing::TestWithParam<bool> {};

// Ctrl-Z typed, or SIGTSTP from outside: the terminal is given back as the
// shell expects it while stopped, and SIGCONT (the shell's fg) takes it again.
TEST_P(JobControl, StopFreesTheTerminalContinueRedraws) {
  SyntaxErrorBuild build;
  PtyTerminal& pty = build.pty;
  ASSERT_TRUE(build.reachTheQuestion());
  ASSERT_FALSE(pty.settings().c_lflag & ICANON) << "raw while running";

  if (GetParam()) {
    pty.send("\x1a");
  } else {
    kill(pty.pid(), SIGTSTP);
  }
  ASSERT_TRUE(pty.waitForStop()) << pty.screenText();
  pty.settle(100ms);
  expectTerminalRestored(pty, build.before);
  // Autowrap on and no scroll region: a line the shell prints at the bottom wraps and scrolls the whole screen.
  const std::string secondRow = pty.row(2);
  pty.emulate("\x1b[25;1H" + std::string(81, 'w'));
  EXPECT_EQ(pty.row(24), std::string(80, 'w'));
  EXPECT_EQ(pty.row(25), "w");
  EXPECT_EQ(pty.row(1), secondRow);

  kill(pty.pid(), SIGCONT);
  EXPECT_TRUE(pty.waitUntil([&] { return pty.screenText() == build.asked; })) << pty.screenText();
  EXPECT_FALSE(pty.settings().c_lflag & (ICANON | ECHO)) << "raw again";
  EXPECT_FALSE(pty.stopped());
  build.finish();
}

INSTANTIATE_TEST_SUITE_P(, JobControl, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "CtrlZ" : "SIGTSTP"; });

}  // namespace
}  // namespace pickmate
