// The real options program on a real pseudo-terminal, typed at as a user
// would: editing keys at the editor question, a rejected prefix, the files
// it leaves.
#include <gtest/gtest.h>

#include "expected_texts.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace pickmate::testing {
namespace {

const std::string editorQuestion = "Enter the name you use to invoke your text editor? ";
const std::string prefixQuestion = "Enter the prefix letter you wish to use (A-Z)? ";
constexpr int editorRow = 16, prefixRow = 14;

// The key bytes an xterm sends.
const std::string backspaceKey = "\x7f";
const std::string leftKey = "\x1b[D";
const std::string f1Key = "\x1bOP";
const std::string escapeKey = "\x1b";

class OptionsOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    terminal.start(PICKMATE_OPTIONS_PATH, {"TERM=xterm-256color", "LANG=C.UTF-8"}, directory.path());
    ASSERT_TRUE(terminal.waitForText(editorQuestion.substr(0, editorQuestion.size() - 1))) << terminal.screenText();
    terminal.settle();
  }

  // Types the bytes and waits until the editor row reads as expected.
  void typeAndExpect(const std::string& bytes, const std::string& typed) {
    terminal.send(bytes);
    std::string expected = editorQuestion + typed;
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_TRUE(terminal.waitUntil([&] { return terminal.row(editorRow) == expected; }))
        << "after " << ::testing::PrintToString(bytes) << ":\n" << terminal.screenText();
    EXPECT_EQ(terminal.cursorRow(), editorRow);
    EXPECT_EQ(terminal.cursorColumn(), static_cast<int>(editorQuestion.size() + typed.size()) + 1);
  }

  ScratchDirectory directory;
  PtyTerminal terminal;
};

TEST_F(OptionsOnPty, EditingKeysAtTheEditorQuestion) {
  typeAndExpect("edlix", "edlix");
  typeAndExpect(backspaceKey, "edli");
  typeAndExpect(leftKey + leftKey, "ed");
  typeAndExpect(f1Key, "ed");
  typeAndExpect("it", "edit");
  // A lone Esc, told apart from the start of a key sequence by the pause after it.
  terminal.send(escapeKey);
  terminal.pump(200ms);
  typeAndExpect("", "");
  typeAndExpect(backspaceKey, "");
  typeAndExpect("q /m", "q /m");

  terminal.send("\r");
  ASSERT_TRUE(terminal.waitForText(prefixQuestion.substr(0, prefixQuestion.size() - 1))) << terminal.screenText();
  terminal.send("c\r");
  EXPECT_EQ(terminal.waitForExit(), 0);

  std::string options = directory.read("#OPT.BAT");
  EXPECT_NE(options.find("\r\nSet EDTR=Q /M\r\n"), std::string::npos) << options;
  EXPECT_NE(options.find("\r\nSet PFIX=@C\r\n"), std::string::npos) << options;
  EXPECT_TRUE(directory.exists("@CCANCEL.BAT"));
  // Nothing is printed after the answer; the screen is left as it was.
  EXPECT_EQ(terminal.row(prefixRow), prefixQuestion + "c");
}

TEST_F(OptionsOnPty, ARejectedPrefixIsAskedAgainAfterAKey) {
  terminal.send("edlin\r");
  ASSERT_TRUE(terminal.waitForText(prefixQuestion.substr(0, prefixQuestion.size() - 1)));
  // The example line: each prefix letter stands out on its own background.
  PtyCell letter = terminal.cell(12, 7), around = terminal.cell(12, 8);
  EXPECT_EQ(letter.text, "C");
  EXPECT_NE(letter.background, around.background);
  EXPECT_EQ(letter.foreground, around.foreground);

  terminal.send("za\r");
  ASSERT_TRUE(terminal.waitForText(optionsPausePrompt)) << terminal.screenText();
  EXPECT_EQ(terminal.row(16), "»»»═══» Invalid Prefix Letter: ZA");
  EXPECT_EQ(terminal.row(17), "»»»═══» Prefix must be between 'A' and 'Z'");
  EXPECT_FALSE(directory.exists("#OPT.BAT")) << "nothing is written before an acceptable answer";

  terminal.send("x");
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.row(16).empty(); })) << terminal.screenText();
  terminal.settle();
  EXPECT_EQ(terminal.row(prefixRow), prefixQuestion.substr(0, prefixQuestion.size() - 1))
      << "the key that ended the wait is not in the new answer";
  terminal.send("d\r");
  EXPECT_EQ(terminal.waitForExit(), 0);
  EXPECT_NE(directory.read("#OPT.BAT").find("Set PFIX=@D\r\n"), std::string::npos);
  EXPECT_TRUE(directory.exists("@DCANCEL.BAT"));
}

// An answer that would turn a line of #OPT.BAT into a pipe is refused like
// a wrong letter; a two-letter prefix too. Only the harmless answers are written.
TEST_F(OptionsOnPty, RedirectionAndTwoLettersAreAskedAgain) {
  terminal.send("edit >nul|del *.*\r");
  ASSERT_TRUE(terminal.waitForText(optionsPausePrompt)) << terminal.screenText();
  EXPECT_EQ(terminal.row(18), "»»»═══» Invalid Editor Command: EDIT >NUL|DEL *.*");
  EXPECT_EQ(terminal.row(19), "»»»═══» An editor command cannot hold < > | or %");
  EXPECT_FALSE(directory.exists("#OPT.BAT"));
  terminal.send("\r");
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.row(18).empty(); })) << terminal.screenText();
  EXPECT_EQ(terminal.row(editorRow), editorQuestion.substr(0, editorQuestion.size() - 1)) << "the editor question again";

  terminal.send("edlin\r");
  ASSERT_TRUE(terminal.waitForText(prefixQuestion.substr(0, prefixQuestion.size() - 1)));
  terminal.send("ab\r");
  ASSERT_TRUE(terminal.waitForText(optionsPausePrompt)) << terminal.screenText();
  EXPECT_EQ(terminal.row(16), "»»»═══» Invalid Prefix Letter: AB");
  terminal.send("\r");
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.row(16).empty(); })) << terminal.screenText();
  terminal.send("c\r");
  EXPECT_EQ(terminal.waitForExit(), 0);
  std::string options = directory.read("#OPT.BAT");
  EXPECT_EQ(options.size(), 411u);
  EXPECT_NE(options.find("\r\nSet EDTR=EDLIN\r\n"), std::string::npos) << options;
  EXPECT_NE(options.find("\r\nSet PFIX=@C\r\n"), std::string::npos) << options;
  EXPECT_TRUE(directory.exists("@CCANCEL.BAT"));
}

}  // namespace
}  // namespace pickmate::testing
