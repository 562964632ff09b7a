// The menu model's defaults, cutting, attribute rule and the marks that tie
// main-menu choices to their sub-menus.
#include <gtest/gtest.h>

#include "menu_model.h"

namespace pickmate {
namespace {

// A model as the other tests start from it: no choices, no texts, default colours.
MenuModel defaultModel() {
  MenuModel model;
  model.setMenuDefaults();
  return model;
}

TEST(MenuModel, DefaultsAreTheDocumentedColoursAndNothingElse) {
  MenuModel model;
  // Two fields get other values first, one of the screen's and one of a sub-menu's, so the test
  // shows that the call overwrites what is there and doesn't just rely on a new model's contents.
  model.titleAttr = 1;
  model.menus[4].headAttr = 9;
  model.setMenuDefaults();
  EXPECT_EQ(model.titleAttr, 13);
  EXPECT_EQ(model.subtitleAttr, 13);
  EXPECT_EQ(model.textAttr, 6);
  EXPECT_EQ(model.borderAttr, 112);
  EXPECT_EQ(model.blockAttr, 5);
  EXPECT_EQ(model.exitFlag, 255);
  // Menu 0 is the main menu; choices start at 1.
  for (int menu = 0; menu < menuCount; ++menu) {
    EXPECT_EQ(model.headAttr(menu), 2);
    EXPECT_EQ(model.headText(menu), "");
    for (int choice = 1; choice <= choicesPerMenu; ++choice) {
      EXPECT_EQ(model.itemMark(menu, choice), mark::none);
      EXPECT_EQ(model.itemText(menu, choice), "");
    }
  }
}

// Lengths above and exactly at the limit are mixed: 31 characters are cut to 30 and 30 stay whole.
// The limits are 46 for title and subtitle, 70 for headings and 30 for choices.
TEST(MenuModel, TextsAreCutToTheirFieldsAndAlwaysReplaced) {
  MenuModel model = defaultModel();
  model.setTitle(Text(60, 't'), 0);
  model.setSubtitle(Text(46, 's'), 0);
  model.setHeading(3, Text(75, 'h'), 0);
  model.defineChoice(0, 1, Text(31, 'c'));
  model.defineChoice(0, 2, Text(30, 'd'));
  EXPECT_EQ(model.titleText, Text(46, 't'));
  EXPECT_EQ(model.subtitleText, Text(46, 's'));
  EXPECT_EQ(model.headText(3), Text(70, 'h'));
  EXPECT_EQ(model.itemText(0, 1), Text(30, 'c'));
  EXPECT_EQ(model.itemText(0, 2), Text(30, 'd'));
  // An empty text does replace the old one, unlike an attribute of zero, which leaves its field
  // alone.
  model.setTitle("", 0);
  EXPECT_EQ(model.titleText, "");
}

TEST(MenuModel, AnAttributeOfZeroKeepsTheField) {
  MenuModel model = defaultModel();
  // Colour and text are set by separate calls, so that the second one, with attribute 0, has a
  // non-default 1F to preserve.
  model.setTitle("", 0x1F);
  model.setTitle("Main", 0);
  EXPECT_EQ(model.titleAttr, 0x1F);
  EXPECT_EQ(model.titleText, "Main");
  model.setScreenAttribute(ScreenAttribute::border, 0);
  model.setScreenAttribute(ScreenAttribute::block, 0x4E);
  EXPECT_EQ(model.borderAttr, 112);
  EXPECT_EQ(model.blockAttr, 0x4E);
  model.setHeading(2, "Files", 0);
  EXPECT_EQ(model.headAttr(2), 2);
}

TEST(MenuModel, TheLastLineDecidesIfAChoiceOpensASubMenu) {
  MenuModel mainFirst = defaultModel();
  mainFirst.defineChoice(0, 3, "Files");
  mainFirst.defineChoice(3, 1, "Copy");
  EXPECT_EQ(mainFirst.itemMark(0, 3), mark::opensSubMenu);
  EXPECT_EQ(mainFirst.itemText(0, 3), "Files");
  EXPECT_EQ(mainFirst.itemMark(3, 1), mark::choice);

  MenuModel subFirst = defaultModel();
  subFirst.defineChoice(3, 1, "Copy");
  subFirst.defineChoice(0, 3, "Files");
  EXPECT_EQ(subFirst.itemMark(0, 3), mark::choice);
  EXPECT_EQ(subFirst.itemMark(3, 1), mark::choice);

  MenuModel subOnly = defaultModel();
  subOnly.defineChoice(2, 5, "Move");
  EXPECT_EQ(subOnly.itemMark(0, 2), mark::opensSubMenu);
  EXPECT_EQ(subOnly.itemText(0, 2), "");
  EXPECT_EQ(subOnly.itemMark(2, 5), mark::choice);
  EXPECT_EQ(subOnly.itemMark(0, 5), mark::none) << "a sub-menu choice marks only its own main-menu choice";
  EXPECT_EQ(subOnly.itemMark(5, 2), mark::none);
}

TEST(MenuModel, AHeadingAloneOpensNoSubMenuAndTheExitStaysOff) {
  MenuModel model = defaultModel();
  model.setHeading(4, "Utilities", 0x0E);
  EXPECT_EQ(model.itemMark(0, 4), mark::none);
  model.clearExitFlag();
  // Setting the defaults a second time must not turn the exit back on, so a flag cleared earlier
  // survives the call.
  model.setMenuDefaults();
  EXPECT_EQ(model.exitFlag, 0);
}

}  // namespace
}  // namespace pickmate
