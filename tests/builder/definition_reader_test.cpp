// Reading a definition file into the model: every statement kind, and the
// syntax-error question with its Q, C and beeping keys.
#include <gtest/gtest.h>

#include <functional>

#include "console_kit.h"
#include "definition_reader.h"
#include "failure.h"
#include "named_key.h"
#include "phase_bench.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::cp437;
using testing::key;
using testing::screenRow;

using testing::PhaseBench;

// Writes the definition, reads it with the given key presses waiting, returns the model.
const MenuModel& readDefinition(PhaseBench& bench, const Text& fileBytes, std::initializer_list<KeyWord> keys = {}) {
  // The file is written as raw bytes, so a case decides its own line ends and may leave out the
  // last one. The key presses are queued before the reading starts, because the reader asks its
  // question in the middle of the run.
  bench.directory.write("@CMENU.PCL", fileBytes);
  bench.console.pressKeys(keys);
  // The defaults go in before the reading, the same start that defaults() gives the expected
  // model. Any difference between the two then comes from the lines of the definition.
  bench.build.model.setMenuDefaults();
  auto file = bench.files.openForReading("@CMENU.PCL");
  EXPECT_TRUE(file.has_value());
  readDefinitionFile(bench.build, *file);
  // The result refers to the model inside the bench, so it is good only as long as the bench
  // lives.
  return bench.build.model;
}

// Expected models start here and then take the changes of one case. Since whole models are
// compared, a field that a statement should have left alone shows up as well.
MenuModel defaults() {
  MenuModel model;
  model.setMenuDefaults();
  return model;
}

// An item of the expected model, set field by field rather than through the model's own rules.
void setItem(MenuModel& m, int menu, int choice, int itemMark, const Text& text = "") {
  // Menu 0 is the main menu, and both numbers are used as indexes without a shift: F10F10 is
  // menus[10].itemMark[10]. The mark is 255 for a choice that has been defined and 220 for a main
  // choice that opens a sub-menu.
  m.menus[static_cast<std::size_t>(menu)].itemMark[static_cast<std::size_t>(choice)] = itemMark;
  m.menus[static_cast<std::size_t>(menu)].itemText[static_cast<std::size_t>(choice)] = text;
}

// The changes are a function rather than a finished model, so a case names just the fields it
// expects to differ from the defaults.
struct StatementCase {
  const char* name;
  Text lines;
  std::function<void(MenuModel&)> expectedChanges;  // applied to the defaults
};

TEST(DefinitionReader, StatementsChangeExactlyTheirFields) {
  // Order matters for marks: F03 followed by F03F01 leaves main choice 3 at 220, while the other
  // order leaves it at 255, as the later main line defines it again. F10F10 alone marks main
  // choice 10 with 220 and gives it no text. For EXIT the second character of the value decides:
  // OFF and xf clear the flag, ON and a lone F do not.
  const StatementCase cases[] = {
      {"comments and empty lines", "* a comment\r\n\r\n*TITLE=No\r\n", [](MenuModel&) {}},
      {"title with attribute", "title/1f=Main Menu\r\n", [](MenuModel& m) { m.titleText = "Main Menu"; m.titleAttr = 0x1F; }},
      {"title without value empties the text", "TITLE=Old\r\nTITLE/1F\r\n", [](MenuModel& m) { m.titleAttr = 0x1F; }},
      {"slash after equals belongs to the value", "TITLE=a/b", [](MenuModel& m) { m.titleText = "a/b"; }},
      {"subtitle cut to 46", "SUBTL/0E=" + Text(60, 's'), [](MenuModel& m) { m.subtitleText = Text(46, 's'); m.subtitleAttr = 0x0E; }},
      {"screen attributes ignore values", "TEXT/07=x\r\nBORDER/7F=anything\r\nBLOCK/4e\r\n",
       [](MenuModel& m) { m.textAttr = 7; m.borderAttr = 0x7F; m.blockAttr = 0x4E; }},
      {"attribute 00, G1 and nothing keep the field", "TEXT/00\r\nTEXT/G1\r\nTEXT/\r\nTEXT\r\n", [](MenuModel&) {}},
      {"EXIT=OFF clears the exit", "EXIT=OFF\r\nEXIT=ON\r\n", [](MenuModel& m) { m.exitFlag = 0; }},
      {"EXIT=xf clears the exit", "EXIT=xf", [](MenuModel& m) { m.exitFlag = 0; }},
      {"EXIT=ON, EXIT=F and EXIT keep it", "EXIT=ON\r\nEXIT=F\r\nEXIT\r\n", [](MenuModel&) {}},
      {"main heading", "HEAD/0B=Main Heading", [](MenuModel& m) { m.menus[0].headText = "Main Heading"; m.menus[0].headAttr = 0x0B; }},
      {"sub-menu heading opens nothing", "F04HEAD/0C=Utilities",
       [](MenuModel& m) { m.menus[4].headText = "Utilities"; m.menus[4].headAttr = 0x0C; }},
      {"the key number is characters 2 and 3 only", "F011=Eleven\r\nF102=Ten\r\n",
       [](MenuModel& m) { setItem(m, 0, 1, 255, "Eleven"); setItem(m, 0, 10, 255, "Ten"); }},
      {"main choices by F01, F1 and T10X", "F01=Word\r\nf2=Sheet\r\nT10X/1F=Ten\r\n",
       [](MenuModel& m) { setItem(m, 0, 1, 255, "Word"); setItem(m, 0, 2, 255, "Sheet"); setItem(m, 0, 10, 255, "Ten"); }},
      {"choice text cut to 30", "F05=" + Text(100, 'c'), [](MenuModel& m) { setItem(m, 0, 5, 255, Text(30, 'c')); }},
      {"sub-menu choice after its main choice", "F03=Files\r\nF03F01=Copy\r\n",
       [](MenuModel& m) { setItem(m, 0, 3, 220, "Files"); setItem(m, 3, 1, 255, "Copy"); }},
      {"main choice after its sub-menu choice", "F03F01=Copy\r\nF03=Files\r\n",
       [](MenuModel& m) { setItem(m, 0, 3, 255, "Files"); setItem(m, 3, 1, 255, "Copy"); }},
      {"sub-menu ten choice ten", "F10F10=Last", [](MenuModel& m) { setItem(m, 0, 10, 220); setItem(m, 10, 10, 255, "Last"); }},
      {"a later line replaces the text", "F01=One\r\nF01=\r\n", [](MenuModel& m) { setItem(m, 0, 1, 255); }},
      {"values keep case and blanks", "F01= Word  Pro ", [](MenuModel& m) { setItem(m, 0, 1, 255, " Word  Pro "); }},
      {"Ctrl-Z ends the file mid-line", "F01=One\r\nF02=Tw\x1a" "F03=Three\r\n",
       [](MenuModel& m) { setItem(m, 0, 1, 255, "One"); setItem(m, 0, 2, 255, "Tw"); }},
  };
  for (const StatementCase& test : cases) {
    SCOPED_TRACE(test.name);
    PhaseBench fresh;  // a model and a screen of its own for every case
    MenuModel expected = defaults();
    test.expectedChanges(expected);
    EXPECT_EQ(readDefinition(fresh, test.lines), expected);
    // No keys are waiting in these cases, and silence shows that no line led to a refused key.
    EXPECT_EQ(fresh.console.beeps(), 0);
  }
}

// The line is given without its end, which the test adds. The shown key is what the message
// prints, in upper case and without colour or value.
struct SyntaxErrorCase {
  Text line;
  Text shownKey;
};

// The key shown depends on how far the line could be read. In F03F11 the menu number is good, so
// only F11 is shown; in F00F01 it is not, so the whole key is. F3HEAD loses its first three
// characters, F3H, which leaves EAD.
TEST(DefinitionReader, SyntaxErrorsShowTheKeyAndChangeNothing) {
  const SyntaxErrorCase cases[] = {
      {"   ", "   "},
      {"TITLE = Main", "TITLE "},
      {"HEAD1=x", "HEAD1"},
      {"F0101=x", "F0101"},  // five characters: neither a main-menu nor a sub-menu statement
      {"F3HEAD=x", "EAD"},
      {"F11HEAD=x", "F11HEAD"},
      {"F00F01=x", "F00F01"},
      {"F03F11=x", "F11"},
      {"F03HEADER=x", "HEADER"},
      {"f00=zero", "F00"},
      {"F11=eleven", "F11"},
      {"/1F=no key", ""},
      {"MENU=x", "MENU"},
  };
  for (const SyntaxErrorCase& test : cases) {
    SCOPED_TRACE(test.line);
    PhaseBench fresh;
    // A good line follows the bad one, so finding its text proves that C resumed the reading at
    // the right place.
    EXPECT_EQ(readDefinition(fresh, test.line + "\r\nF01=After\r\n", {key("c")}).itemText(0, 1), "After")
        << "C goes on with the next line";
    MenuModel expected = defaults();
    expected.defineChoice(0, 1, "After");
    EXPECT_EQ(fresh.build.model, expected) << "the line in error changed the model";
    // The whole row of 80 columns is compared, filled up with blanks, so nothing may follow the
    // key. Row 1 holds the echo of the bad line, row 3 the question, and row 4 the echo of the
    // next line.
    Text expectedRow = messagePrefix + "Syntax Error: " + test.shownKey;
    EXPECT_EQ(fresh.console.screen().rowText(2), expectedRow + Text(80 - expectedRow.size(), ' '));
    EXPECT_EQ(screenRow(fresh.console, 3), "»»»═══» Enter 'Q' to quit, 'C' to continue?");
    EXPECT_EQ(screenRow(fresh.console, 4), "F01=After");
  }
}

TEST(DefinitionReader, EveryLineIsEchoedAsRead) {
  PhaseBench bench;
  MemoryConsole& console = bench.console;
  readDefinition(bench, "* comment\r\n\r\nTITLE/1F=Main\r\nF01=Word\r\n");
  EXPECT_EQ(screenRow(console, 1), "* comment");
  EXPECT_EQ(screenRow(console, 2), "");
  EXPECT_EQ(screenRow(console, 3), "TITLE/1F=Main");
  EXPECT_EQ(screenRow(console, 4), "F01=Word");
  // Four lines, the empty one included, take rows 1 to 4 and leave the cursor on row 5.
  EXPECT_EQ(console.screen().cursorRow(), 5);
  // The line sets the title colour to 1F, but that is a value for the model and must not colour
  // the echo of the definition.
  EXPECT_EQ(console.screen().cell(3, 1).attribute, 0x07) << "the echo uses the current colours";
}

TEST(DefinitionReader, QuitEndsAtOnceWithoutReadingFurther) {
  PhaseBench bench;
  // Quitting is an exception, not a return value, so it leaves the reader from inside the
  // question. The model and the screen stay as they were at that moment, which the two checks
  // below rely on.
  EXPECT_THROW(readDefinition(bench, "F00=x\r\nF01=Never\r\n", {key("q")}), ProgramEnd);
  EXPECT_EQ(bench.build.model.itemMark(0, 1), mark::none);
  EXPECT_EQ(screenRow(bench.console, 4), "");
}

TEST(DefinitionReader, OtherKeysAtTheQuestionOnlyBeep) {
  PhaseBench bench;
  MemoryConsole& console = bench.console;
  readDefinition(bench, "F00=x\r\nF01=Go\r\n",
                 {key("Enter"), key("Esc"), key("Space"), key("F1"), key("Up"), key("x"), key("C")});
  // Six of the seven keys are refused with one beep each; the seventh, a capital C, is accepted
  // just as the small one is in the other tests.
  EXPECT_EQ(console.beeps(), 6);
  EXPECT_EQ(bench.build.model.itemText(0, 1), "Go");
  EXPECT_EQ(screenRow(console, 4), "F01=Go") << "the question is not shown again";
}

}  // namespace
}  // namespace pickmate
