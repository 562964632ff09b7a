// The options dialog on the in-memory screen: what each question shows, how
// the answers come back, and how a rejected prefix is asked again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "expected_texts.h"
#include "failure.h"
#include "memory_console.h"
#include "named_key.h"
#include "options_dialog.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::cp437;
using testing::key;
using testing::optionsPausePrompt;
using testing::screenText;
using testing::utf8;

// The carriage return that ends a typed line; without it the next characters would run on into the
// same input.
const Text enter = "\r";

// Keeps a copy of the screen each time a line input starts, so a screen that
// a later one clears can still be checked.
class RecordingConsole : public MemoryConsole {
 public:
  // The copy is taken before the base class reads a key, so it holds the question with an empty
  // input line. The wait for a key after a rejection does not come through here and adds no copy.
  Text readLine() override {
    screensAtInput.push_back(screen());
    return MemoryConsole::readLine();
  }
  std::vector<ScreenModel> screensAtInput;
};

// Rows lose their trailing blanks, turn from code page 437 into UTF-8 and are joined; the empty
// rows at the bottom shrink to a single line end. The blank after a question's "?" is lost on the
// way, so the tests check it through the cursor column.
std::string textOf(const ScreenModel& screen) {
  std::string text;
  for (int row = 1; row <= textRows; ++row) {
    Text line = screen.rowText(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += utf8(line) + "\n";
  }
  while (text.ends_with("\n\n")) text.pop_back();
  return text;
}

// Four rows with the empty one, so the text of both question screens starts on row 5.
const std::string banner =
    "╔════════════════════════╗  ╔═══════════════════╗  ╔═════════════════════╗\n"
    "║▒▒▒ Pickmate Options ▒▒▒║  ║▒▒▒ Version 4.1 ▒▒▒║  ║▒▒▒ Brannockwhite ▒▒▒║\n"
    "╚════════════════════════╝  ╚═══════════════════╝  ╚═════════════════════╝\n"
    "\n";

// Eleven rows of text follow the four of the banner, which puts the question on row 16.
const std::string editorScreen = banner +
    "     The Pickmate Development System assumes that you have a text\n"
    "editor that is capable of editing batch files.  This means that\n"
    "it must be capable of loading and saving plain ascii text files.\n"
    "Each line in a plain ascii text file is terminated by a carriage\n"
    "return / line feed combination and the end of file marker is a\n"
    "Ctrl-Z (0x1A).\n"
    "\n"
    "     In addition, your text editor must be capable of accepting\n"
    "the name of a file to edit on the command line.  If you do not\n"
    "have such an editor then you should enter 'EDLIN' at this point.\n"
    "\n"
    "Enter the name you use to invoke your text editor?\n";

// Nine rows of text follow the banner here, so the example names are on row 12 and the question on
// row 14.
const std::string prefixScreen = banner +
    "     The Pickmate Development System will allow you to generate\n"
    "up to 26 separate and distinct menu systems that can be used\n"
    "from the same default drive at the same time.  Each Menu System is\n"
    "denoted by a prefix letter that will be appended to all of the\n"
    "modules in the system that you generate.  For example, if you\n"
    "enter the letter 'C' here, the modules generated will look like:\n"
    "\n"
    "     @CMENU.COM     @C01.BAT     @C10@C01.BAT\n"
    "\n"
    "Enter the prefix letter you wish to use (A-Z)?\n";

// The answer becomes "Set PFIX=@x" and a file name: one letter and nothing more.
TEST(PrefixLetterCheck, AcceptsExactlyOneLetter) {
  struct Case {
    Text answer;
    bool accepted;
  };
  // Texts such as AB, M1 and A|B sort between A and Z, so comparing the whole answer with those
  // two would let them pass; its length has to count too. In ASCII, @ and [ are the neighbours of
  // A and Z, and ` comes right before a.
  std::vector<Case> cases{{"", false},   {"AB", false}, {"M1", false}, {"CAT", false}, {"A|B", false},
                          {"A>X", false}, {"ZA", false}, {" C", false}, {"C ", false},  {"1", false},
                          {"@", false},  {"[", false},  {"~", false},  {"`", false},   {"\x82", false}};
  // Adds all 52 accepted answers; for 'C' the sum is 67 - 65 + 97 = 99, which is 'c'.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    cases.push_back({Text(1, letter), true});
    cases.push_back({Text(1, static_cast<char>(letter - 'A' + 'a')), true});
  }
  for (const Case& given : cases) EXPECT_EQ(isValidPrefixLetter(given.answer), given.accepted) << '"' << given.answer << '"';
}

TEST(EditorNameCheck, RefusesWhatDosWouldRedirect) {
  // The name ends up in two lines of #OPT.BAT, a Set and an Echo, where DOS would take < > and |
  // as redirection or a pipe and % as part of a variable. A lone % is refused as well, so the
  // check goes by the character, not by a complete variable name.
  for (const char* refused : {"EDIT >NUL|DEL *.*", "EDIT <X", "A|B", ">", "Q /M >", "VI %1", "%COMSPEC%", "%"})
    EXPECT_FALSE(isValidEditorName(refused)) << refused;
  // An empty name passes: the question may be answered with Enter alone.
  for (const char* accepted : {"", "EDLIN", "Q /M", "C:\\DOS\\EDIT.COM"}) EXPECT_TRUE(isValidEditorName(accepted)) << accepted;
}

// "Echo          Editor Set to : " is 30 characters: 97 more make the 127
// that DOS reads of a batch line.
TEST(EditorNameCheck, RefusesALineLongerThanDosReads) {
  EXPECT_TRUE(editorNameFits(Text(97, 'E')));
  EXPECT_FALSE(editorNameFits(Text(98, 'E')));
  EXPECT_FALSE(editorNameFits(Text(255, 'E')));
}

// Refused like a wrong prefix: the answer, the rule, a key, and the same question again.
TEST(RejectedEditor, ShowsTheMessagesThenAsksAgain) {
  RecordingConsole console;
  console.type("edit >nul|del *.*" + enter);
  // The x ends the wait and must be swallowed by it; left in the input, it would turn the second
  // answer into XEDLIN.
  console.type(Text("x") + "edlin" + enter + "c" + enter);

  OptionsAnswers answers = runOptionsDialog(console);
  EXPECT_EQ(answers.editorName, "EDLIN");
  EXPECT_EQ(answers.prefixLetter, "C");
  // Editor, editor again, prefix. A shorter vector has to stop the test here, since the next lines
  // index into it.
  ASSERT_EQ(console.screensAtInput.size(), 3u);
  EXPECT_EQ(textOf(console.screensAtInput[1]), editorScreen) << "the editor screen again, from a cleared screen";
  EXPECT_EQ(textOf(console.screensAtInput[2]), prefixScreen);
}

TEST(RejectedEditor, NamesTheAnswerAndTheCharacters) {
  MemoryConsole console;
  console.type("edit >nul|del *.*" + enter);
  // The keys run out at the wait, which throws and so leaves the messages on the screen for the
  // check. The question row keeps the answer as typed, while the message repeats it in capitals.
  EXPECT_THROW(runOptionsDialog(console), ProgramEnd);
  std::string shown = screenText(console);
  EXPECT_TRUE(shown.ends_with(std::string("Enter the name you use to invoke your text editor? edit >nul|del *.*\n\n"
                                          "»»»═══» Invalid Editor Command: EDIT >NUL|DEL *.*\n"
                                          "»»»═══» An editor command cannot hold < > | or %\n") +
                              optionsPausePrompt + "\n"))
      << shown;
}

TEST(OptionsDialog, ShowsTheEditorScreenThenThePrefixScreen) {
  RecordingConsole console;
  console.type("edlin" + enter + "c" + enter);
  runOptionsDialog(console);

  ASSERT_EQ(console.screensAtInput.size(), 2u);
  const ScreenModel& editor = console.screensAtInput[0];
  EXPECT_EQ(textOf(editor), editorScreen);
  EXPECT_EQ(editor.cursorRow(), 16);
  // The question has 50 characters and a blank after it, so the input starts in column 52. The
  // prefix question below has 46, which gives column 48.
  EXPECT_EQ(editor.cursorColumn(), 52) << "the input starts right after \"? \"";

  const ScreenModel& prefix = console.screensAtInput[1];
  EXPECT_EQ(textOf(prefix), prefixScreen);
  EXPECT_EQ(prefix.cursorRow(), 14);
  EXPECT_EQ(prefix.cursorColumn(), 48);
  EXPECT_EQ(prefix.foreground(), 6);
  EXPECT_EQ(prefix.background(), 0);
  // The screen was set up as the builder's is: block cursor, no function-key row.
  EXPECT_EQ(console.cursorStartLine(), 1);
  EXPECT_EQ(console.cursorStopLine(), 15);
  EXPECT_FALSE(console.functionKeyLineShown());
}

TEST(OptionsDialog, ExampleLineShowsEachLetterOnLightGrey) {
  RecordingConsole console;
  console.type("edlin" + enter + "c" + enter);
  runOptionsDialog(console);

  const ScreenModel& prefix = console.screensAtInput.at(1);
  const int exampleRow = 12;
  // Five blanks put the first @ in column 6 and its C in 7; the next @ signs are in 21, 34 and 38,
  // each with its letter one column on. The C of .COM in column 13 is no prefix letter and has to
  // stay unmarked.
  const std::vector<int> letterColumns{7, 22, 35, 39};
  for (int column = 1; column <= 45; ++column) {
    bool letter = std::find(letterColumns.begin(), letterColumns.end(), column) != letterColumns.end();
    ScreenCell cell = prefix.cell(exampleRow, column);
    // The high digit is the background and the low one the text colour: 0x76 is brown on light
    // grey, 0x06 brown on black.
    EXPECT_EQ(cell.attribute, letter ? 0x76 : 0x06) << "column " << column;
    if (letter) {
      EXPECT_EQ(cell.character, 'C') << "column " << column;
    }
  }
  // The question below is back in brown on black.
  EXPECT_EQ(prefix.cell(14, 1).attribute, 0x06);
}

// The answers are lists of keys and not texts, so that a case can press function keys, which have
// no character. The test adds the Enter after each list.
struct AnswerCase {
  const char* name;
  std::vector<KeyWord> editorKeys;
  std::vector<KeyWord> prefixKeys;
  Text editorName;
  Text prefixLetter;
};
// GoogleTest finds this function by the type of its argument, so it has to stay in the type's
// namespace; without it a failing case would not be printed by its name.
void PrintTo(const AnswerCase& given, std::ostream* out) { *out << given.name; }

class OptionsAnswersTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(OptionsAnswersTest, UpperCased) {
  const AnswerCase& given = GetParam();
  MemoryConsole console;
  for (KeyWord pressed : given.editorKeys) console.pressKey(pressed);
  console.pressKey(key("Enter"));
  for (KeyWord pressed : given.prefixKeys) console.pressKey(pressed);
  console.pressKey(key("Enter"));

  OptionsAnswers answers = runOptionsDialog(console);
  EXPECT_EQ(answers.editorName, given.editorName);
  EXPECT_EQ(answers.prefixLetter, given.prefixLetter);
  // The dialog has used up both Enters and the keys before them, so none of the function keys was
  // left waiting.
  EXPECT_EQ(console.keysLeft(), 0u);
}

// The empty first argument leaves out the instantiation prefix. The last one names each test after
// its case, so case names must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    , OptionsAnswersTest,
    ::testing::Values(AnswerCase{"Edlin", {key("e"), key("d"), key("l"), key("i"), key("n")}, {key("c")}, "EDLIN", "C"},
                      AnswerCase{"BlanksKept", {key("q"), key(" "), key("/"), key("m")}, {key("z")}, "Q /M", "Z"},
                      AnswerCase{"EmptyEditor", {}, {key("b")}, "", "B"},
                      AnswerCase{"FunctionKeysTypeNothing", {key("F1"), key("v"), key("F3")}, {key("F10"), key("m")},
                                 "V", "M"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST(OptionsDialog, ATooLongAnswerIsRefusedAndAskedAgain) {
  MemoryConsole console;
  // 30 + 98 = 128 is one character over the limit. The x ends the wait, and edlin answers the
  // repeated question.
  console.type(Text(98, 'e') + enter + "x" + "edlin" + enter + "a" + enter);
  OptionsAnswers answers = runOptionsDialog(console);
  EXPECT_EQ(answers.editorName, "EDLIN");
  EXPECT_EQ(answers.prefixLetter, "A");

  MemoryConsole refused;
  refused.type(Text(98, 'e') + enter);
  EXPECT_THROW(runOptionsDialog(refused), ProgramEnd);
  std::string shown = screenText(refused);
  EXPECT_TRUE(shown.ends_with("»»»═══» An editor command this long makes a #OPT.BAT line over 127 characters\n" +
                              optionsPausePrompt + "\n"))
      << shown;
}

struct RejectedCase {
  const char* name;
  Text typed;
  std::string messageLine;  // as the screen shows it, trailing blanks removed
};
void PrintTo(const RejectedCase& given, std::ostream* out) { *out << given.name; }

class RejectedPrefix : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedPrefix, ShowsWhyAndWaitsForAKey) {
  const RejectedCase& given = GetParam();
  MemoryConsole console;
  console.type("edlin" + enter + given.typed + enter);
  // No key is left for the wait, which ends the run right there.
  EXPECT_THROW(runOptionsDialog(console), ProgramEnd);

  // The row shows the answer as typed, in small letters where they were. For the empty answer the
  // cut below also takes the blank after the question mark.
  std::string questionRow = "Enter the prefix letter you wish to use (A-Z)? " + utf8(given.typed);
  while (questionRow.ends_with(' ')) questionRow.pop_back();
  // The last capital "Enter" in the prefix screen starts the question, so substr keeps what stands
  // above it and the answered row takes its place.
  std::string expected = prefixScreen.substr(0, prefixScreen.rfind("Enter")) + questionRow + "\n\n" +
                         given.messageLine + "\n" +
                         "»»»═══» Prefix must be between 'A' and 'Z'\n" +
                         optionsPausePrompt + "\n";
  EXPECT_EQ(screenText(console), expected);
  // The question on row 14, an empty row, the two messages on 16 and 17 and the prompt on 18 leave
  // the cursor on 19.
  EXPECT_EQ(console.screen().cursorRow(), 19);
  EXPECT_EQ(console.screen().cursorColumn(), 1);
}

// LeadingBlank shows two blanks after the colon, one from the message and one from the answer:
// blanks are not trimmed off before the check.
INSTANTIATE_TEST_SUITE_P(, RejectedPrefix,
                         ::testing::Values(RejectedCase{"Empty", "", "»»»═══» Invalid Prefix Letter:"},
                                           RejectedCase{"LeadingBlank", " c", "»»»═══» Invalid Prefix Letter:  C"},
                                           RejectedCase{"ZThenMore", "za", "»»»═══» Invalid Prefix Letter: ZA"},
                                           RejectedCase{"TwoLetters", "ab", "»»»═══» Invalid Prefix Letter: AB"},
                                           RejectedCase{"APipe", "a|b", "»»»═══» Invalid Prefix Letter: A|B"},
                                           RejectedCase{"Digit", "1", "»»»═══» Invalid Prefix Letter: 1"},
                                           RejectedCase{"Bracket", "[", "»»»═══» Invalid Prefix Letter: ["}),
                         [](const ::testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

TEST(PrefixQuestion, EmptyAnswerMessageEndsRightAfterTheColon) {
  MemoryConsole console;
  console.type("edlin" + enter + enter);
  EXPECT_THROW(runOptionsDialog(console), ProgramEnd);
  // The whole row is compared: 31 characters of message, the last of them a blank, and 49 more
  // blanks fill the 80 columns.
  EXPECT_EQ(console.screen().rowText(16), cp437("»»»═══» Invalid Prefix Letter: ") + Text(49, ' '));
}

TEST(PrefixQuestion, TheKeyEndingTheWaitIsNoAnswer) {
  for (const char* waitKey : {"Enter", "x", "F1"}) {
    SCOPED_TRACE(waitKey);
    RecordingConsole console;
    console.type("edlin" + enter + "5" + enter);
    // A key that leaked into the next input would show: x would make the answer XB, and Enter an
    // empty one, both of them refused.
    console.pressKey(key(waitKey));
    console.type("b" + enter);

    OptionsAnswers answers = runOptionsDialog(console);
    EXPECT_EQ(answers.prefixLetter, "B");
    EXPECT_EQ(answers.editorName, "EDLIN") << "the editor question is not asked again";

    ASSERT_EQ(console.screensAtInput.size(), 3u);
    // The prefix screen again, from a cleared screen, with an empty input line.
    EXPECT_EQ(textOf(console.screensAtInput[2]), prefixScreen);
    EXPECT_EQ(console.screensAtInput[2].cursorColumn(), 48);
  }
}

TEST(PrefixQuestion, AsksAgainAsOftenAsNeeded) {
  RecordingConsole console;
  console.type("edlin" + enter);
  // The blank after each wrong answer ends its wait; if it stayed in the input, the final answer
  // would be " y" and be refused.
  for (const char* wrong : {"", "za", "~", "@"}) console.type(Text(wrong) + enter + " ");
  console.type("y" + enter);
  EXPECT_EQ(runOptionsDialog(console).prefixLetter, "Y");
  EXPECT_EQ(console.screensAtInput.size(), 6u) << "one editor question and five prefix questions";
}

}  // namespace
}  // namespace pickmate
