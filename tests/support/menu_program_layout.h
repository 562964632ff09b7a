// The tests' reading of the menu program's patch interface: the layout's
// names and offsets are the kit's (patch_layout.h), which the build holds to
// pk.asm's own; how a template is laid out and read back is the tests' own,
// apart from the builder's code, so that a test catches the builder
// misreading it. Every test that lays out a template or reads a patched
// program takes its positions from here.
#pragma once

#include <array>
#include <string>

#include "patch_layout.h"

namespace pickmate::testing {

namespace patchLayout = pickmate::patchLayout;

// The two bytes of a pointer word: the position plus the 256 bytes a .COM
// program sits into its segment, low byte first.
std::string pointerWord(int position);
// The position the pointer word at the file's position names.
int pointerAt(const std::string& file, int position);
// The position table word n of the file names.
int tableWordTarget(const std::string& file, int word);

// Where a laid-out template puts its table and every record the table names.
struct TemplateLayout {
  int size;   // bytes of the template; records may reach beyond it
  int table;  // named by the word at position 3
  int title, subtitle, borderAttr, textAttr, blockAttr, firstPrefixSlot, secondPrefixSlot;
  std::array<int, patchLayout::menuCount> menus;
  int unusedWord;
  int statusAttr, ruleAttr, exitSlot;
};

// The table behind the words at 16, every record inside 5,400 bytes, the
// menu records 444 bytes apart from 300 on: room for a definition whose
// menus hold short choice texts.
TemplateLayout roomyLayout();

// Menu records first + step * menu.
std::array<int, patchLayout::menuCount> evenlySpaced(int first, int step);

// A template of layout.size varied bytes, never a blank or 0, with the
// pointer words in place.
std::string layOutTemplate(const TemplateLayout& layout);

}  // namespace pickmate::testing
