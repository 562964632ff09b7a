#include "menu_program_image.h"

#include <gtest/gtest.h>

namespace pickmate::testing {

namespace {

int wordAt(const Text& file, int position) {
  auto byte = [&](int at) { return static_cast<unsigned char>(file.at(static_cast<std::size_t>(at))); };
  return byte(position) + 256 * byte(position + 1) - 256;
}

// Worked out here independently of the builder: the blanks before a centred text round down.
Text centred(const Text& text, std::size_t width) {
  std::size_t before = (width - text.size()) / 2;
  return Text(before, ' ') + text + Text(width - before - text.size(), ' ');
}

Text byteOf(int value) { return Text(1, static_cast<char>(value)); }

void put(Text& file, int position, const Text& bytes) {
  file.replace(static_cast<std::size_t>(position), bytes.size(), bytes);
}

}  // namespace

Text pointerWord(int position) {
  int word = position + 256;
  return Text{static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
}

TemplateLayout roomyLayout() {
  std::array<int, 11> menus{};
  for (int menu = 0; menu < 11; ++menu) menus[static_cast<std::size_t>(menu)] = 300 + 444 * menu;
  return {5400, 16, 100, 160, 220, 221, 222, 224, 228, menus, 0, 5200, 5201, 5204};
}

Text layOutTemplate(const TemplateLayout& layout) {
  Text file(static_cast<std::size_t>(layout.size), '\0');
  // Bytes that no field could ever hold by chance: never a blank, never 0.
  for (std::size_t at = 0; at < file.size(); ++at) file[at] = static_cast<char>(0x80 + (at * 37) % 0x70);
  put(file, 3, pointerWord(layout.table));
  std::vector<int> words{layout.title,           layout.subtitle,        layout.border, layout.text, layout.block,
                         layout.firstPrefixSlot, layout.secondPrefixSlot};
  words.insert(words.end(), layout.menus.begin(), layout.menus.end());
  words.insert(words.end(), {layout.unusedWord, layout.secondBorder, layout.thirdBorder, layout.exitSlot});
  for (std::size_t k = 0; k < words.size(); ++k) put(file, layout.table + 2 * static_cast<int>(k), pointerWord(words[k]));
  return file;
}

std::vector<ExpectedField> expectedFields(const Text& file, const MenuModel& model, const Text& prefix) {
  std::vector<ExpectedField> fields;
  auto add = [&](std::string what, int position, Text bytes) { fields.push_back({std::move(what), position, bytes}); };
  int table = wordAt(file, 3);
  auto named = [&](int word) { return wordAt(file, table + 2 * word); };
  Text letter = prefix.substr(prefix.size() - 1);

  add("program name", 5, prefix + "MENU.COM");
  add("title attribute", named(0), byteOf(model.titleAttr));
  add("title text", named(0) + 4, centred(model.titleText, 48));
  add("subtitle attribute", named(1), byteOf(model.subtitleAttr));
  add("subtitle text", named(1) + 4, centred(model.subtitleText, 48));
  add("border attribute", named(2), byteOf(model.borderAttr));
  add("text attribute", named(3), byteOf(model.textAttr));
  add("block attribute", named(4), byteOf(model.blockAttr));
  for (int word : {5, 6}) {
    add("prefix slot @", named(word), "@");
    add("prefix slot letter", named(word) + 2, letter);
  }
  add("second border attribute", named(19), byteOf(model.borderAttr));
  add("third border attribute", named(20), byteOf(model.borderAttr));
  add("exit flag", named(21), byteOf(model.exitFlag));
  add("exit slot border attribute", named(21) + 1, byteOf(model.borderAttr));
  for (int menu = 0; menu < menuCount; ++menu) {
    std::string name = "menu " + std::to_string(menu) + " ";
    int record = named(7 + menu);
    if (menu > 0) add(name + "sub-menu flag", record, byteOf(model.itemMark(0, menu) == 220 ? 220 : 0));
    Text marks;
    for (int choice = 1; choice <= 10; ++choice) marks += byteOf(model.itemMark(menu, choice));
    add(name + "marks", record + 1, marks);
    add(name + "heading attribute", record + 11, byteOf(model.headAttr(menu)));
    add(name + "heading", record + 15, centred(model.headText(menu), 78));
    add(name + "text attribute", record + 93, byteOf(model.textAttr));
    for (int choice = 1; choice <= 10; ++choice) {
      add(name + "choice " + std::to_string(choice), record + 62 + 35 * choice, centred(model.itemText(menu, choice), 32));
    }
  }
  return fields;
}

void expectPatched(const Text& original, const Text& patched, const MenuModel& model, const Text& prefix) {
  std::vector<ExpectedField> fields = expectedFields(original, model, prefix);
  std::size_t end = original.size();
  for (const ExpectedField& field : fields) end = std::max(end, static_cast<std::size_t>(field.position) + field.bytes.size());
  ASSERT_EQ(patched.size(), end) << "the file grows only where a field lies past its end";

  std::vector<bool> written(end, false);
  for (const ExpectedField& field : fields) {
    EXPECT_EQ(patched.substr(static_cast<std::size_t>(field.position), field.bytes.size()), field.bytes)
        << field.what << " at " << field.position;
    for (std::size_t at = 0; at < field.bytes.size(); ++at) written[static_cast<std::size_t>(field.position) + at] = true;
  }
  int unchangedFailures = 0;
  for (std::size_t at = 0; at < original.size() && unchangedFailures < 5; ++at) {
    if (written[at] || patched[at] == original[at]) continue;
    ADD_FAILURE() << "byte " << at << " is not the builder's to write, yet it changed";
    ++unchangedFailures;
  }
}

}  // namespace pickmate::testing
