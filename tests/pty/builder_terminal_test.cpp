// The real builder in a real pseudo-terminal, read by libvterm: what a user
// sees and what the terminal is left like afterwards.
#include <gtest/gtest.h>
#include <signal.h>

#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

const std::string question = "»»»═══» Enter 'Q' to quit, 'C' to continue?";

const Rgb brown{0xAA, 0x55, 0x00}, lightMagenta{0xFF, 0x55, 0xFF}, black{0, 0, 0};

class BuilderOnPty : public ::testing::Test {
 protected:
  void start(std::vector<std::string> environment) {
    environment.push_back("TERM=xterm-256color");
    environment.push_back("LANG=C.UTF-8");
    pty.start(PICKMATE_BUILDER_PATH, environment, scratch.path());
  }
  void expectBanner() {
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(pty.row(row), builderBanner[static_cast<std::size_t>(row) - 1]);
  }

  ScratchDirectory scratch;
  PtyTerminal pty;
};

// Columns of row 2 that hold the three banner texts.
bool inBannerText(int column) {
  return (column >= 2 && column <= 25) || (column >= 30 && column <= 48) || (column >= 53 && column <= 73);
}

TEST_F(BuilderOnPty, BannerInBrownBoxesWithLightMagentaTexts) {
  start({"COLORTERM=truecolor"});
  ASSERT_TRUE(pty.waitForText(pausePrompt)) << pty.screenText();
  expectBanner();
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 74; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      PtyCell cell = pty.cell(row, column);
      if (cell.text == " ") continue;
      EXPECT_EQ(cell.foreground, row == 2 && inBannerText(column) ? lightMagenta : brown);
      EXPECT_EQ(cell.background, black);
    }
  }
}

TEST_F(BuilderOnPty, SixteenColoursWhereNoTrueColourIsAnnounced) {
  start({});
  ASSERT_TRUE(pty.waitForText(pausePrompt)) << pty.screenText();
  EXPECT_EQ(pty.cell(1, 1).foregroundIndex, 3);   // brown: ANSI yellow, the dark one
  EXPECT_EQ(pty.cell(2, 2).foregroundIndex, 13);  // light magenta: bright magenta
  EXPECT_EQ(pty.cell(2, 2).backgroundIndex, 0);
}

TEST_F(BuilderOnPty, WithoutPfixItRefusesAndEndsAfterEnter) {
  start({});
  ASSERT_TRUE(pty.waitForText(pausePrompt)) << pty.screenText();
  expectBanner();
  EXPECT_EQ(pty.row(5), "* Obtaining Prefix from Environment . . .");
  EXPECT_EQ(pty.row(7), "»»»═══» You must Set Options from the Utility Sub-Menu First!");
  EXPECT_EQ(pty.row(9), pausePrompt);
  pty.send("x\x1bOP\x1b[A ");  // ignored by the pause
  pty.settle(150ms);
  EXPECT_EQ(pty.row(9), pausePrompt);
  pty.send("\r");
  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST_F(BuilderOnPty, AThreeLetterPfixIsRefusedWritingNothing) {
  scratch.write("@ABCMENU.PCL", "F01=x\r\n");
  start({"PFIX=@ABC"});
  ASSERT_TRUE(pty.waitForText(pausePrompt)) << pty.screenText();
  EXPECT_EQ(pty.row(7), "»»»═══» Invalid Prefix in PFIX: @ABC");
  EXPECT_EQ(pty.row(8), "»»»═══» PFIX must be @ and one letter A-Z, for example PFIX=@C");
  pty.send("\r");
  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1) << "only the definition";
}

TEST_F(BuilderOnPty, AtTheSyntaxQuestionOtherKeysOnlyBeep) {
  scratch.write("@CMENU.PCL", "HEAD1\r\nTITLE=After\r\n");
  start({"PFIX=@C"});
  ASSERT_TRUE(pty.waitForText(question)) << pty.screenText();
  pty.settle(100ms);
  const std::string asked = pty.screenText();
  const int bellsBefore = pty.bells();
  const std::string keys[] = {"\x1bOP", "\x1b[A", "\x1b[D", "\x1b[15~", "\x1b[1;5P", "\r", "x"};
  for (const std::string& pressed : keys) pty.send(pressed);
  ASSERT_TRUE(pty.waitUntil([&] { return pty.bells() == bellsBefore + 7; })) << pty.bells() - bellsBefore;
  pty.settle(100ms);
  EXPECT_EQ(pty.screenText(), asked);  // nothing typed, the question still waits
  EXPECT_EQ(pty.bells(), bellsBefore + 7);
  pty.send("c");
  ASSERT_TRUE(pty.waitForText("* Copying Menu Program")) << pty.screenText();
  EXPECT_EQ(pty.screenText().find(question), std::string::npos);
}

// The list of errors waits until the screen is left: it is not on the
// screen at the pause, and comes below it on the restored terminal, one line
// for each error the summary counts.
TEST_F(BuilderOnPty, TheListOfErrorsFollowsTheRestoredTerminal) {
  scratch.write("#PK.COM", smallTemplate());
  scratch.write("@CMENU.PCL", "HEAD1\r\nF01=Caf\xC3\xA9 \xE2\x82\xAC\r\n");
  start({"PFIX=@C"});
  ASSERT_TRUE(pty.waitForText(question)) << pty.screenText();
  pty.send("c");
  ASSERT_TRUE(pty.waitForText(pausePrompt)) << pty.screenText();
  pty.settle(50ms);
  EXPECT_NE(pty.screenText().find("\nErrors: 2\n"), std::string::npos) << pty.screenText();
  EXPECT_EQ(pty.screenText().find("error:"), std::string::npos) << "nothing listed while the screen is the builder's";
  pty.send("\r");
  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors);
  pty.settle(50ms);
  const std::string screen = pty.screenText();
  const std::string list = "@CMENU.PCL:1:1: error: syntax error at \"HEAD1\", line skipped\n"
                           "@CMENU.PCL:2:10: error: \"\xE2\x82\xAC\" has no CP437 character, shown as \"?\"";
  const std::size_t listed = screen.find(list);
  ASSERT_NE(listed, std::string::npos) << screen;
  EXPECT_LT(screen.find(pausePrompt), listed) << "below the builder's last line";
  EXPECT_EQ(pty.row(pty.cursorRow() - 1), "@CMENU.PCL:2:10: error: \"\xE2\x82\xAC\" has no CP437 character, shown as \"?\"");
}

// Esc and Q in one write, as a fast typist or a paste sends them: Esc beeps, Q quits.
TEST_F(BuilderOnPty, EscAndQInOneWriteQuitAtTheSyntaxQuestion) {
  scratch.write("#PK.COM", std::string(3000, 'p'));
  scratch.write("@CMENU.PCL", "HEAD1\r\nF01=Mail\r\n");
  start({"PFIX=@C"});
  ASSERT_TRUE(pty.waitForText(question)) << pty.screenText();
  const int bellsBefore = pty.bells();
  pty.send("\x1bq");
  ASSERT_TRUE(pty.waitForExit().has_value()) << pty.screenText();
  pty.settle(50ms);
  EXPECT_EQ(pty.bells(), bellsBefore + 1) << "the Esc, a key without meaning here";
  EXPECT_FALSE(scratch.exists("@CMENU.COM"));
  EXPECT_FALSE(scratch.exists("@C01.BAT"));
}

// Ctrl-C typed on the terminal, or a signal from outside, at the pause prompt.
enum class Ending { controlC, terminate, hangUp };
// Its name in the test's name and in a failure's message.
const char* endingName(Ending ending) {
  return ending == Ending::controlC ? "CtrlC" : ending == Ending::terminate ? "SIGTERM" : "SIGHUP";
}
void PrintTo(Ending ending, std::ostream* out) { *out << endingName(ending); }

class BuilderEndedOnPty : public BuilderOnPty, public ::testing::WithParamInterface<Ending> {};

// The refusal's message is out: its status stands, however the pause ends.
TEST_P(BuilderEndedOnPty, AtTheRefusalPauseEndsCleanly) {
  start({});
  ASSERT_TRUE(pty.waitForText(pausePrompt)) << pty.screenText();
  termios running = pty.settings();
  EXPECT_FALSE(running.c_lflag & ECHO);
  EXPECT_FALSE(running.c_lflag & ICANON);
  EXPECT_FALSE(pty.cursorBlinking());  // the steady block cursor of setUpScreen
  if (GetParam() == Ending::controlC) pty.send("\x03");
  if (GetParam() == Ending::terminate) kill(pty.pid(), SIGTERM);
  if (GetParam() == Ending::hangUp) kill(pty.pid(), SIGHUP);
  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors);

  termios after = pty.settings();
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(pty.cursorBlinking());  // the terminal's own cursor shape
  expectBanner();                     // the text stays: no alternate screen
  EXPECT_EQ(pty.row(9), pausePrompt);
  // The list of errors comes on the restored terminal, below the screen's text.
  EXPECT_EQ(pty.row(10), "builder: error: PFIX is not set; set the options first");
  EXPECT_EQ(pty.cursorRow(), 11);
  EXPECT_EQ(pty.cursorColumn(), 1);

  // What the shell prints next: default colours, autowrap, whole-screen scrolling.
  pty.emulate(std::string(85, 'z'));
  EXPECT_TRUE(pty.cell(11, 1).defaultColours);
  EXPECT_EQ(pty.row(12), "zzzzz");
  pty.emulate("\x1b[25;1H\n");
  EXPECT_EQ(pty.row(1), builderBanner[1]);
}

INSTANTIATE_TEST_SUITE_P(, BuilderEndedOnPty, ::testing::Values(Ending::controlC, Ending::terminate, Ending::hangUp),
                         [](const auto& info) { return std::string(endingName(info.param)); });

TEST_F(BuilderOnPty, AnEscapeSequenceInTheDefinitionIsGlyphs) {
  scratch.write("@CMENU.PCL", "* first line\r\n\x1b[2J\r\n");
  start({"PFIX=@C"});
  ASSERT_TRUE(pty.waitForText(question)) << pty.screenText();
  expectBanner();
  EXPECT_EQ(pty.row(5), "* Obtaining Prefix from Environment . . .");
  EXPECT_EQ(pty.row(7), "* Opening Menu Input File . . .");
  EXPECT_EQ(pty.row(9), "* first line");
  EXPECT_EQ(pty.row(10), "←[2J");
  EXPECT_EQ(pty.row(11), "»»»═══» Syntax Error: ←[2J");
  pty.send("q");
  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors);
  EXPECT_EQ(pty.row(10), "←[2J");
}

}  // namespace
}  // namespace pickmate::testing
