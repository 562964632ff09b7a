// Test-side knowledge of the menu program's patch interface: lays out
// templates with the pointer words and records wherever a test wants them,
// and walks a patched file's table to say which bytes every field must hold.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "menu_model.h"

namespace pickmate::testing {

// Where a laid-out template puts its table and every area the table names.
struct TemplateLayout {
  int size;   // bytes of the template; areas may reach beyond it
  int table;  // named by the word at position 3
  int title, subtitle, border, text, block, firstPrefixSlot, secondPrefixSlot;
  std::array<int, 11> menus;
  int unusedWord;  // table word 18, which the builder never reads
  int secondBorder, thirdBorder, exitSlot;
};

// Room for every field of a definition whose menus hold short choice texts, all inside the file.
TemplateLayout roomyLayout();

// A template of layout.size varied non-blank bytes with the pointer words in place.
Text layOutTemplate(const TemplateLayout& layout);

// The two bytes of a pointer word that names the position.
Text pointerWord(int position);

// One area the builder must write, with the bytes it must hold afterwards.
struct ExpectedField {
  std::string what;
  int position;
  Text bytes;
};

// Every field of the model, found by walking the pointer words of the file.
std::vector<ExpectedField> expectedFields(const Text& file, const MenuModel& model, const Text& prefix);

// Checks each field's bytes, and that every other byte of the template is unchanged.
void expectPatched(const Text& original, const Text& patched, const MenuModel& model, const Text& prefix);

}  // namespace pickmate::testing
