// The tests' own reading of the menu program's patch interface, apart from
// the builder's code so that a test catches the builder misreading it: the
// word at position 3 names a table of pointer words, and each table word
// names a record that the builder fills. Every test that lays out a template
// or reads a patched program takes its positions from here.
#pragma once

#include <array>
#include <string>

namespace pickmate::testing {

namespace patchLayout {

constexpr int tablePointer = 3;  // the word that names the table
constexpr int programName = 5;   // prefix + "MENU.COM"
constexpr int lastPosition = 32767;  // positions are 16-bit signed integers
constexpr int menuCount = 11;        // the main menu and ten sub-menus

// The table's pointer words by number: word n lies at table + 2n.
namespace tableWord {
enum : int {
  title,
  subtitle,
  borderAttr,
  textAttr,
  blockAttr,
  firstPrefixSlot,
  secondPrefixSlot,
  firstMenu,                       // one word per menu, main menu first
  unused = firstMenu + menuCount,  // never read by the builder
  statusAttr,
  ruleAttr,
  exitSlot,
};
}  // namespace tableWord

// A title or subtitle record: the attribute, then the centred text.
constexpr int titleText = 4;
constexpr int titleWidth = 48;

// A prefix slot: the sign, a byte of the menu program's own, the letter.
constexpr int slotSign = 0;
constexpr int slotLetter = 2;

// The exit slot: the exit flag, then the border attribute.
constexpr int exitFlag = 0;
constexpr int exitAttr = 1;

namespace menuRecord {
constexpr int subMenuFlag = 0;  // the main menu's belongs to the menu program
constexpr int marks = 1;        // one a choice
constexpr int headAttr = 11;
constexpr int headText = 15;
constexpr int headWidth = 78;
constexpr int textAttr = 93;
constexpr int choiceWidth = 32;
constexpr int choiceText(int choice) { return 62 + 35 * choice; }
}  // namespace menuRecord

}  // namespace patchLayout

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
