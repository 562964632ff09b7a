// The programs on terminals of the sizes users have. At 80x24, the size
// most terminals open at, the whole working screen shows: rows 1 to 24 as
// at 80x25 (row 25, the function-key row, is always blank). Smaller (a tmux
// pane, a split editor), the screen goes on as plain lines, every question
// still asked and answered.
#include <gtest/gtest.h>

#include "expected_texts.h"
#include "failure.h"
#include "menu_fixture.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

const std::vector<std::string> userTerminal = {"TERM=xterm-256color", "LANG=C.UTF-8"};
const std::string syntaxQuestion = "»»»═══» Enter 'Q' to quit, 'C' to continue?";
const std::string editorQuestion = "Enter the name you use to invoke your text editor?";
const std::string prefixQuestion = "Enter the prefix letter you wish to use (A-Z)?";

// Rows 1 to 24, cell by cell, and the cursor.
void expectSameWorkingScreen(const PtyTerminal& shown, const PtyTerminal& reference) {
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      PtyCell got = shown.cell(row, column), expected = reference.cell(row, column);
      EXPECT_EQ(got.text, expected.text);
      EXPECT_EQ(got.foreground, expected.foreground);
      EXPECT_EQ(got.background, expected.background);
    }
  }
  EXPECT_EQ(shown.cursorRow(), reference.cursorRow());
  EXPECT_EQ(shown.cursorColumn(), reference.cursorColumn());
}

// Echoed lines enough to fill rows 1 to 24 and scroll, then a syntax error.
void layOutLongBuild(ScratchDirectory& scratch) {
  scratch.write("#PK.COM", smallTemplate());
  std::string definition;
  for (int line = 1; line <= 20; ++line) definition += "* comment " + std::to_string(line) + "\r\n";
  scratch.write("@CMENU.PCL", definition + "HEAD1\r\n" + smallDefinition);
}

// Both programs, each run on 80x25 and 80x24 side by side, compared at every question.
TEST(TerminalSize, At80x24BuilderAndOptionsShowRows1To24) {
  ScratchDirectory full, fitting;
  layOutLongBuild(full);
  layOutLongBuild(fitting);
  PtyTerminal reference(25, 80), pty(24, 80);
  reference.start(PICKMATE_BUILDER_PATH, {"PFIX=@C", userTerminal[0], userTerminal[1]}, full.path());
  pty.start(PICKMATE_BUILDER_PATH, {"PFIX=@C", userTerminal[0], userTerminal[1]}, fitting.path());
  for (const std::string& key : {std::string(), std::string("c")}) {
    const std::string awaited = key.empty() ? syntaxQuestion : pausePrompt;
    for (PtyTerminal* each : {&reference, &pty}) {
      each->send(key);
      ASSERT_TRUE(each->waitForText(awaited)) << each->screenText();
      each->settle(100ms);
    }
    if (key.empty()) {
      EXPECT_EQ(pty.row(23), syntaxQuestion) << "scrolled to the bottom row of text";
      // A resize redraws every row the terminal has, and none it has not.
      pty.resize(24, 100);
      pty.emulate("\x1b[2J");
      ASSERT_TRUE(pty.waitForText(awaited)) << pty.screenText();
      pty.settle(100ms);
    }
    expectSameWorkingScreen(pty, reference);
  }
  pty.send("\r");
  EXPECT_EQ(pty.waitForExit(), exitStatus::doneWithErrors);
  // A terminal puts a cell meant for row 25 on its last row, over row 24's text.
  EXPECT_EQ(pty.output().find("\x1b[25;"), std::string::npos) << "nothing sent to a row the terminal does not have";

  ScratchDirectory optionsFull, optionsFitting;
  PtyTerminal optionsReference(25, 80), optionsPty(24, 80);
  optionsReference.start(PICKMATE_OPTIONS_PATH, userTerminal, optionsFull.path());
  optionsPty.start(PICKMATE_OPTIONS_PATH, userTerminal, optionsFitting.path());
  for (const auto& [typed, awaited] : {std::pair{"", editorQuestion}, std::pair{"edlin\r", prefixQuestion}}) {
    for (PtyTerminal* each : {&optionsReference, &optionsPty}) {
      each->send(typed);
      ASSERT_TRUE(each->waitForText(awaited)) << each->screenText();
      each->settle(100ms);
    }
    expectSameWorkingScreen(optionsPty, optionsReference);
  }
  optionsPty.send("c\r");
  EXPECT_EQ(optionsPty.waitForExit(), 0);
  EXPECT_TRUE(optionsFitting.exists("#OPT.BAT"));
}

// 60x20: lines, no escape sequence, and each answer typed and edited on its line.
TEST(TerminalSize, At60x20BuilderAndOptionsAskInLines) {
  ScratchDirectory scratch;
  scratch.write("#PK.COM", smallTemplate());
  scratch.write("@CMENU.PCL", "HEAD1\r\n" + smallDefinition);
  PtyTerminal builder(20, 60);
  builder.start(PICKMATE_BUILDER_PATH, {"PFIX=@C", userTerminal[0], userTerminal[1]}, scratch.path());
  ASSERT_TRUE(builder.waitForText(syntaxQuestion)) << builder.screenText();
  builder.send("c");
  ASSERT_TRUE(builder.waitForText(pausePrompt)) << builder.screenText();
  EXPECT_NE(builder.screenText().find("\nErrors: 1\n"), std::string::npos) << builder.screenText();
  builder.send("\r");
  EXPECT_EQ(builder.waitForExit(), exitStatus::doneWithErrors);
  EXPECT_EQ(builder.output().find('\x1b'), std::string::npos) << builder.output();
  for (const char* name : smallDefinitionBatchFiles) EXPECT_TRUE(scratch.exists(name)) << name;

  ScratchDirectory folder;
  PtyTerminal options(20, 60);
  options.start(PICKMATE_OPTIONS_PATH, userTerminal, folder.path());
  ASSERT_TRUE(options.waitForText(editorQuestion)) << options.screenText();
  options.send("edlix\x7f");
  ASSERT_TRUE(options.waitUntil([&] { return options.row(options.cursorRow()) == editorQuestion + " edli"; }))
      << "the backspace takes the x back on the terminal too\n" << options.screenText();
  options.send("n\r");
  ASSERT_TRUE(options.waitForText(prefixQuestion)) << options.screenText();
  options.send("c\r");
  EXPECT_EQ(options.waitForExit(), 0);
  EXPECT_EQ(options.output().find('\x1b'), std::string::npos) << options.output();
  EXPECT_NE(folder.read("#OPT.BAT").find("\r\nSet EDTR=EDLIN\r\n"), std::string::npos);
  EXPECT_TRUE(folder.exists("@CCANCEL.BAT"));
}

}  // namespace
}  // namespace pickmate::testing
