/*
 * Predicts the bytes a patched menu program must hold and compares a patched file with them.
 * expectedFields turns the unpatched template and the model into a list of positions and bytes;
 * expectPatched goes through that list once for the file's length and once for the contents,
 * marking each byte a field covers. The marks then decide which template bytes must have stayed as
 * they were.
 */
#include "menu_program_image.h"

#include <gtest/gtest.h>

#include "menu_program_layout.h"

namespace pickmate::testing {

namespace {

// Worked out here independently of the builder: the blanks before a centred text round down.
Text centred(const Text& text, std::size_t width) {
  // The text must not be longer than width, as the unsigned subtraction would wrap. 9 characters
  // in 48 leave 39 blanks: 19 before and 20 after.
  std::size_t before = (width - text.size()) / 2;
  return Text(before, ' ') + text + Text(width - before - text.size(), ' ');
}

Text byteOf(int value) { return Text(1, static_cast<char>(value)); }

}  // namespace

std::vector<ExpectedField> expectedFields(const Text& file, const MenuModel& model, const Text& prefix) {
  std::vector<ExpectedField> fields;
  auto add = [&](std::string what, int position, Text bytes) { fields.push_back({std::move(what), position, bytes}); };
  namespace word = patchLayout::word;
  using namespace patchLayout;
  // Positions come from the file passed in, which expectPatched makes the original, so a damaged
  // pointer word in the patched copy cannot shift the expectations.
  auto named = [&](int number) { return tableWordTarget(file, number); };
  // The prefix must not be empty; "@C" gives "C".
  Text letter = prefix.substr(prefix.size() - 1);

  add("program name", programNameField, prefix + "MENU.COM");
  add("title attribute", named(word::titleRecord) + textRecordAttr, byteOf(model.titleAttr));
  add("title text", named(word::titleRecord) + textRecordText, centred(model.titleText, titleWidth));
  add("subtitle attribute", named(word::subtitleRecord) + textRecordAttr, byteOf(model.subtitleAttr));
  add("subtitle text", named(word::subtitleRecord) + textRecordText, centred(model.subtitleText, titleWidth));
  add("border attribute", named(word::frameAttrByte), byteOf(model.borderAttr));
  add("text attribute", named(word::textAttrByte), byteOf(model.textAttr));
  add("block attribute", named(word::blockAttrByte), byteOf(model.blockAttr));
  for (int slot : {word::prefixSlotFirst, word::prefixSlotSecond}) {
    add("prefix slot @", named(slot) + slotSign, "@");
    add("prefix slot letter", named(slot) + slotLetter, letter);
  }
  // The border attribute is also expected in the status line, the rule and the exit slot.
  add("status line attribute", named(word::statusAttrByte), byteOf(model.borderAttr));
  add("rule attribute", named(word::ruleAttrByte), byteOf(model.borderAttr));
  add("exit flag", named(word::exitSlot) + exitSlotFlag, byteOf(model.exitFlag));
  add("exit slot border attribute", named(word::exitSlot) + exitSlotAttr, byteOf(model.borderAttr));
  for (int menu = 0; menu < patchLayout::menuCount; ++menu) {
    std::string name = "menu " + std::to_string(menu) + " ";
    int start = named(word::patchFirstMenuWord + menu);
    if (menu > 0) {
      // Main-menu choice 3 decides sub-menu 3's flag: mark 220 gives 220, while 255 or 0 gives 0.
      add(name + "sub-menu flag", start + menuSubmenuFlag, byteOf(model.itemMark(0, menu) == 220 ? 220 : 0));
    }
    Text marks;
    for (int choice = 1; choice <= 10; ++choice) marks += byteOf(model.itemMark(menu, choice));
    add(name + "marks", start + menuMarks, marks);
    add(name + "heading attribute", start + menuHeadAttr, byteOf(model.headAttr(menu)));
    add(name + "heading", start + menuHeadText, centred(model.headText(menu), headWidth));
    add(name + "text attribute", start + menuTextAttr, byteOf(model.textAttr));
    for (int choice = 1; choice <= 10; ++choice) {
      // An empty text still expects a full width of blanks, so leftover template text fails.
      add(name + "choice " + std::to_string(choice), start + menuChoice(choice),
          centred(model.itemText(menu, choice), choiceWidth));
    }
  }
  return fields;
}

void expectPatched(const Text& original, const Text& patched, const MenuModel& model, const Text& prefix) {
  std::vector<ExpectedField> fields = expectedFields(original, model, prefix);
  std::size_t end = original.size();
  // A 32-byte field at 4790 in a 4800-byte template moves the end to 4822.
  for (const ExpectedField& field : fields) end = std::max(end, static_cast<std::size_t>(field.position) + field.bytes.size());
  // Fatal on purpose: the loops below index both patched and written by positions up to end.
  ASSERT_EQ(patched.size(), end) << "the file grows only where a field lies past its end";

  std::vector<bool> written(end, false);
  for (const ExpectedField& field : fields) {
    EXPECT_EQ(patched.substr(static_cast<std::size_t>(field.position), field.bytes.size()), field.bytes)
        << field.what << " at " << field.position;
    for (std::size_t at = 0; at < field.bytes.size(); ++at) written[static_cast<std::size_t>(field.position) + at] = true;
  }
  int unchangedFailures = 0;
  // Stops at the template's length, since later bytes have no original to compare with, and after
  // five failures, so a misplaced patch does not flood the output.
  for (std::size_t at = 0; at < original.size() && unchangedFailures < 5; ++at) {
    if (written[at] || patched[at] == original[at]) continue;
    ADD_FAILURE() << "byte " << at << " is not the builder's to write, yet it changed";
    ++unchangedFailures;
  }
}

}  // namespace pickmate::testing
