// Patching the copied menu program: the field helpers, every field found
// through pointer words in templates laid out at varied positions and in the
// real menu program, the screen line, and the failures after the open.
#include <gtest/gtest.h>

#include "expected_texts.h"
#include "failure.h"
#include "menu_program_image.h"
#include "menu_program_layout.h"
#include "menu_program_patch.h"
#include "named_key.h"
#include "phase_bench.h"
#include "read_only_file.h"
#include "screen_text.h"

namespace pickmate {
namespace {

using testing::cp437;
using testing::evenlySpaced;
using testing::expectPatched;
using testing::layOutTemplate;
using testing::PhaseBench;
using testing::ReadOnlyFile;
using testing::screenRow;
using testing::TemplateLayout;
namespace layoutAt = testing::patchLayout;

TEST(PatchHelpers, PointerPositionIsTheWordLessTheOffset) {
  struct Case {
    unsigned char low, high;
    int position;
  };
  for (Case given : {Case{52, 18, 4404}, Case{0, 1, 0}, Case{3, 1, 3}, Case{255, 128, 32767}, Case{16, 0, -240}}) {
    SCOPED_TRACE(std::to_string(given.low) + "," + std::to_string(given.high));
    EXPECT_EQ(pointerPosition(given.low, given.high), given.position);
  }
  try {
    pointerPosition(0, 129);
    ADD_FAILURE() << "a word naming position 32768 fits no 16-bit position";
  } catch (const DosFailure& failure) {
    EXPECT_EQ(failure.number(), failure::overflow);
    EXPECT_EQ(failure.where(), location::pointerWord);
  }
}

TEST(PatchHelpers, CenterTextPutsTheSmallerHalfInFront) {
  struct Case {
    std::size_t length;
    int width;
    std::size_t blanksBefore;
  };
  for (Case given : {Case{9, 48, 19}, Case{46, 48, 1}, Case{10, 48, 19}, Case{14, 32, 9}, Case{11, 32, 10},
                     Case{0, 32, 16}, Case{70, 78, 4}, Case{77, 78, 0}, Case{31, 32, 0}, Case{1, 2, 0}}) {
    Text text(given.length, 'x');
    SCOPED_TRACE(std::to_string(given.length) + " in " + std::to_string(given.width));
    EXPECT_EQ(centerText(text, given.width), Text(given.blanksBefore, ' ') + text);
    Text field = fitText(centerText(text, given.width), given.width);
    EXPECT_EQ(field.size(), static_cast<std::size_t>(given.width));
  }
}

TEST(PatchHelpers, FitTextPadsOrCutsToTheWidth) {
  EXPECT_EQ(fitText("abc", 5), "abc  ");
  EXPECT_EQ(fitText("abcdef", 3), "abc");
  EXPECT_EQ(fitText("", 4), "    ");
  EXPECT_EQ(fitText("abcd", 4), "abcd");
}

// The example model of the tests: every kind of field with a value that tells it apart.
MenuModel richModel() {
  MenuModel model;
  model.setMenuDefaults();
  model.setTitle("MAIN MENU", 0x1F);
  model.setSubtitle(Text(46, 's'), 0x1E);
  model.setScreenAttribute(ScreenAttribute::text, 0x17);
  model.setScreenAttribute(ScreenAttribute::border, 0x4F);
  model.setScreenAttribute(ScreenAttribute::block, 0x71);
  model.setHeading(0, Text(70, 'h'), 0x1A);
  model.defineChoice(0, 1, "Word processor");
  model.defineChoice(0, 2, "Spreadsheet");
  model.defineChoice(0, 3, "Files");
  model.defineChoice(3, 1, "List <A:> | more");  // main-menu choice 3 now opens sub-menu 3
  model.defineChoice(3, 10, "Last");
  model.setHeading(5, "Nothing here yet", 0x2B);  // a sub-menu without choices
  model.defineChoice(10, 10, Text(30, 'z'));
  model.clearExitFlag();
  return model;
}

MenuModel defaultModel() {
  MenuModel model;
  model.setMenuDefaults();
  return model;
}

struct LayoutCase {
  std::string name;
  TemplateLayout layout;
};

const std::vector<LayoutCase>& layouts() {
  static const std::vector<LayoutCase> cases{
      // The table first, the records behind it in ascending order.
      {"TableFirst", testing::roomyLayout()},
      // The table where the word 52, 18 puts it, the records behind it in reverse order with gaps.
      {"TableAt4404",
       {10100, 4404, 9960, 9900, 4460, 4461, 4462, 4464, 4468, evenlySpaced(9400, -450), 77, 30, 31, 40}},
      // The last menu record starts near the end: its fields lengthen the file.
      {"PastTheEnd",
       {4800, 16, 80, 140, 200, 201, 202, 204, 208, evenlySpaced(300, 444), 0, 212, 213, 214}},
      // Records right up to the last position a 16-bit integer holds.
      {"Below32768",
       {32768, 20000, 100, 200, 300, 301, 302, 304, 308, evenlySpaced(32767 - 444 * 11, 444), 0, 312, 313, 314}},
  };
  return cases;
}

struct PatchCase {
  LayoutCase layout;
  bool rich;
};
void PrintTo(const PatchCase& given, std::ostream* out) { *out << given.layout.name << (given.rich ? ", rich model" : ", default model"); }


class PatchLayouts : public ::testing::TestWithParam<PatchCase> {};

TEST_P(PatchLayouts, FieldsWherePointersSay) {
  PhaseBench bench;
  const PatchCase& given = GetParam();
  Text original = layOutTemplate(given.layout.layout);
  bench.directory.write("@CMENU.COM", original);
  bench.build.model = given.rich ? richModel() : defaultModel();

  patchMenuProgram(bench.build);
  bench.files.closeAll();

  expectPatched(original, bench.directory.read("@CMENU.COM"), bench.build.model, "@C");
}

std::vector<PatchCase> patchCases() {
  std::vector<PatchCase> cases;
  for (const LayoutCase& layout : layouts()) {
    cases.push_back({layout, true});
    cases.push_back({layout, false});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(, PatchLayouts, ::testing::ValuesIn(patchCases()), [](const auto& info) {
  return info.param.layout.name + (info.param.rich ? "Rich" : "Default");
});

// The same layout as the first case, read back through the test's own knowledge of it.
class PatchedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    layout = layouts().front().layout;
    original = layOutTemplate(layout);
    bench.directory.write("@CMENU.COM", original);
    bench.build.model = richModel();
    bench.console.writeText("* Copying Menu Program      ");
    bench.console.newLine();
    patchMenuProgram(bench.build);
    bench.files.closeAll();
    patched = bench.directory.read("@CMENU.COM");
  }
  Text at(int position, std::size_t count) const { return patched.substr(static_cast<std::size_t>(position), count); }
  int byteAt(int position) const { return static_cast<unsigned char>(patched.at(static_cast<std::size_t>(position))); }
  int menuRecord(int menu) const { return layout.menus[static_cast<std::size_t>(menu)]; }

  PhaseBench bench;
  TemplateLayout layout{};
  Text original, patched;
};

TEST_F(PatchedProgram, ShowsElevenMarksAndLeavesTheLineOpen) {
  EXPECT_EQ(screenRow(bench.console, 1), "* Copying Menu Program");
  EXPECT_EQ(screenRow(bench.console, 2), "");
  Text line = "* Building @CMENU.COM       " + Text(11, '\x0F');
  EXPECT_EQ(bench.console.rowTrimmed(3), line);
  EXPECT_EQ(bench.console.cursorColumn(), static_cast<int>(line.size()) + 1);
}

TEST_F(PatchedProgram, HoldsTheNamesAndTextsTheUserSees) {
  EXPECT_EQ(at(layoutAt::programNameField, 10), "@CMENU.COM");
  EXPECT_EQ(at(layout.title + layoutAt::textRecordText, layoutAt::titleWidth), Text(19, ' ') + "MAIN MENU" + Text(20, ' '));
  EXPECT_EQ(at(layout.subtitle + layoutAt::textRecordText, layoutAt::titleWidth), " " + Text(46, 's') + " ");
  EXPECT_EQ(at(menuRecord(0) + layoutAt::menuHeadText, layoutAt::headWidth), Text(4, ' ') + Text(70, 'h') + Text(4, ' '));
  auto choice = [&](int menu, int number) { return at(menuRecord(menu) + layoutAt::menuChoice(number), layoutAt::choiceWidth); };
  EXPECT_EQ(choice(0, 1), Text(9, ' ') + "Word processor" + Text(9, ' '));
  EXPECT_EQ(choice(0, 2), Text(10, ' ') + "Spreadsheet" + Text(11, ' '));
  EXPECT_EQ(choice(0, 10), Text(32, ' '));
  // The menu program shows the user's characters; only batch files need them replaced.
  EXPECT_EQ(choice(3, 1), Text(8, ' ') + "List <A:> | more" + Text(8, ' '));
}

TEST_F(PatchedProgram, MarksFlagsAndSlotsFollowTheModel) {
  for (int slot : {layout.firstPrefixSlot, layout.secondPrefixSlot}) {
    EXPECT_EQ(at(slot + layoutAt::slotSign, 1), "@");
    EXPECT_EQ(at(slot + 1, 1), original.substr(static_cast<std::size_t>(slot) + 1, 1)) << "the slot's own byte";
    EXPECT_EQ(at(slot + layoutAt::slotLetter, 1), "C");
  }
  EXPECT_EQ(byteAt(menuRecord(0) + layoutAt::menuSubmenuFlag),
            static_cast<unsigned char>(original[static_cast<std::size_t>(menuRecord(0) + layoutAt::menuSubmenuFlag)]))
      << "the main menu's byte +0 belongs to the menu program";
  EXPECT_EQ(byteAt(menuRecord(0) + layoutAt::menuMarks + 2), 220) << "main-menu choice 3 opens sub-menu 3";
  EXPECT_EQ(byteAt(menuRecord(3) + layoutAt::menuSubmenuFlag), 220) << "sub-menu 3's flag";
  EXPECT_EQ(at(menuRecord(3) + layoutAt::menuMarks, 10), Text(1, '\xFF') + Text(8, '\0') + '\xFF');
  EXPECT_EQ(byteAt(menuRecord(5) + layoutAt::menuSubmenuFlag), 0) << "sub-menu 5 has a heading but no choices";
  EXPECT_EQ(at(menuRecord(5) + layoutAt::menuMarks, 10), Text(10, '\0'));
  EXPECT_EQ(byteAt(menuRecord(5) + layoutAt::menuHeadAttr), 0x2B);
  EXPECT_EQ(at(menuRecord(5) + layoutAt::menuChoice(1), layoutAt::choiceWidth), Text(32, ' '));
  EXPECT_EQ(at(layout.exitSlot + layoutAt::exitSlotFlag, 2), (Text{'\0', '\x4F'}))
      << "exit switched off, then the border attribute";
}

// Patches the rich model into the template, which must stop the patch with
// failure 5 (improper argument) at the location given.
void patchExpectingFailure5(PhaseBench& bench, const Text& templateBytes, int where) {
  bench.directory.write("@CMENU.COM", templateBytes);
  bench.build.model = richModel();
  try {
    patchMenuProgram(bench.build);
    ADD_FAILURE() << "the patch went on past a pointer word it cannot use";
  } catch (const DosFailure& failure) {
    EXPECT_EQ(failure.number(), failure::improperArgument);
    EXPECT_EQ(failure.where(), where);
  }
}

// A template cut short: a pointer word that cannot be read whole is failure 5,
// and what was patched before it stays in the file. The table words the
// menu loop reads come before the ones read ahead of it, so a cut inside the
// table always stops the patch before the first progress mark.
TEST(PatchFailures, APointerWordAtOrPastTheEndIsFailure5) {
  struct Case {
    std::string name;
    int cutAt;          // the template's length
    bool nameWritten;   // how far the patch got
    bool titleWritten;
    int where;  // past the title, the gap its write left reads as words of 0: a negative position
  };
  TemplateLayout layout = layouts().front().layout;
  const int statusAttrWord = layout.table + 2 * layoutAt::word::statusAttrByte;
  const int exitWord = layout.table + 2 * layoutAt::word::exitSlot;
  const Case cases[] = {
      {"half of the word at position 3", layoutAt::patchTablePointer + 1, false, false, location::pointerWord},
      {"table past the end", layout.table, true, false, location::pointerWord},
      {"word 19 just past the end", statusAttrWord, true, true, location::fileSeek},
      {"half of the exit slot's word", exitWord + 1, true, true, location::fileSeek},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.name);
    PhaseBench bench;
    Text original = layOutTemplate(layout).substr(0, static_cast<std::size_t>(given.cutAt));
    patchExpectingFailure5(bench, original, given.where);
    bench.files.closeAll();
    Text patched = bench.directory.read("@CMENU.COM");
    Text expected = original;
    if (given.nameWritten) expected.replace(layoutAt::programNameField, 10, "@CMENU.COM");
    if (given.titleWritten) {
      EXPECT_EQ(patched.substr(static_cast<std::size_t>(layout.title + layoutAt::textRecordText), layoutAt::titleWidth),
                Text(19, ' ') + "MAIN MENU" + Text(20, ' '));
      EXPECT_EQ(patched.substr(0, original.size()), expected);
    } else {
      EXPECT_EQ(patched, expected);
    }
    EXPECT_EQ(bench.console.rowTrimmed(2), "* Building @CMENU.COM") << "no menu record was begun";
  }
}

// Each menu record's mark is shown before the record is written, so a
// failure in menu record 3 leaves the marks of records 0 to 3 on the line.
TEST(PatchFailures, TheMarkOfAMenuRecordComesBeforeItsWrites) {
  TemplateLayout layout = layouts().front().layout;
  layout.menus[3] = -200;  // a pointer word whose high byte is 0: before the file's start
  PhaseBench bench;
  patchExpectingFailure5(bench, layOutTemplate(layout), location::fileSeek);
  EXPECT_EQ(bench.console.rowTrimmed(2), "* Building @CMENU.COM       " + Text(4, '\x0F'));
}

TEST(PatchFailures, AnUnopenableMenuProgramEndsItUnchanged) {
  PhaseBench bench;
  Text original = layOutTemplate(layouts().front().layout);
  bench.directory.write("@CMENU.COM", original);
  ReadOnlyFile readOnly(bench.directory.path() / "@CMENU.COM");
  if (!readOnly.failure().empty()) GTEST_SKIP() << readOnly.failure();
  bench.console.writeText("* Copying Menu Program      ");
  bench.console.newLine();
  bench.console.pressKeys({testing::key("Esc"), testing::key("Enter")});

  EXPECT_THROW(patchMenuProgram(bench.build), ProgramEnd);

  EXPECT_EQ(screenRow(bench.console, 2), "");
  EXPECT_EQ(screenRow(bench.console, 3), "»»»═══» Unable to open file: @CMENU.COM, abort!");
  EXPECT_EQ(screenRow(bench.console, 5), testing::pausePrompt);
  EXPECT_EQ(bench.console.keysLeft(), 0u);
  EXPECT_EQ(bench.directory.read("@CMENU.COM"), original);
}

// The menu program that ships: its own table and records, read by the test's walker.
TEST(RealMenuProgram, EveryFieldIsPatchedAndEveryOtherByteKept) {
  PhaseBench bench;
  Text original = bench.directory.read(PICKMATE_PK_COM_PATH);
  ASSERT_GT(original.size(), 15u);
  bench.directory.write("#PK.COM", original);
  bench.directory.write("@CMENU.COM", original);
  for (bool rich : {true, false}) {
    SCOPED_TRACE(rich ? "rich model" : "default model");
    bench.build.model = rich ? richModel() : defaultModel();
    bench.directory.write("@CMENU.COM", original);
    patchMenuProgram(bench.build);
    bench.files.closeAll();
    Text patched = bench.directory.read("@CMENU.COM");
    EXPECT_EQ(patched.size(), original.size()) << "every field of the shipped program lies inside it";
    expectPatched(original, patched, bench.build.model, "@C");
  }
}

}  // namespace
}  // namespace pickmate
