// Where in the menu program the builder writes a definition: the patch
// layout, in the words of dos/pk.asm, whose patchTable, records and MENU_
// offsets these names follow (pkAsm's MENU_HEAD_TEXT is menuHeadText here).
// The build compares every value with the one nasm gives pk.asm's symbol
// (builder/patch_layout_check.cpp), so the two cannot drift apart.
//
// The pointer word at position 3 names the patchTable; table word n, at
// patchTable + 2n, names a record; a field lies at an offset into it. A
// pointer word holds an address in memory, which is the file position plus
// the 256 bytes a .COM program sits into its segment.
#pragma once

namespace pickmate::patchLayout {

constexpr int loadOffset = 256;
constexpr int patchTablePointer = 3;  // "dw patchTable", positions 3..4
constexpr int programNameField = 5;   // prefix + "MENU.COM"
constexpr int programNameBytes = 10;
constexpr int lastPosition = 32767;   // positions are 16-bit signed integers

constexpr int menuCount = 11;  // the main menu and sub-menus 1..10
constexpr int choiceCount = 10;

// The words of the patchTable by number, each named for the label it holds.
namespace word {
constexpr int titleRecord = 0;
constexpr int subtitleRecord = 1;
constexpr int frameAttrByte = 2;  // borderAttr: the frame
constexpr int textAttrByte = 3;
constexpr int blockAttrByte = 4;
constexpr int prefixSlotFirst = 5;
constexpr int prefixSlotSecond = 6;
constexpr int patchFirstMenuWord = 7;  // menuRecord0 (the main menu) .. menuRecord10
constexpr int unused = patchFirstMenuWord + menuCount;  // read by nobody
constexpr int statusAttrByte = 19;  // borderAttr: the status line
constexpr int ruleAttrByte = 20;    // borderAttr: the rules under title and heading
constexpr int exitSlot = 21;
constexpr int patchTableWords = 22;
}  // namespace word

// titleRecord and subtitleRecord: the attribute, then the centred text.
constexpr int textRecordAttr = 0;
constexpr int textRecordText = 4;
constexpr int titleWidth = 48;

// A prefix slot: the sign, a byte of the menu program's own, the letter.
constexpr int slotSign = 0;
constexpr int slotLetter = 2;
constexpr char builtSign = '@';

// exitSlot: the exit flag, then borderAttr.
constexpr int exitSlotFlag = 0;
constexpr int exitSlotAttr = 1;

// A menuRecord; the main menu's sub-menu flag belongs to the menu program.
constexpr int menuSubmenuFlag = 0;
constexpr int menuMarks = 1;  // the mark of choice c at menuMarks - 1 + c
constexpr int menuHeadAttr = 11;
constexpr int menuHeadText = 15;
constexpr int headWidth = 78;
constexpr int menuTextAttr = 93;
constexpr int menuFirstChoice = 97;
constexpr int choiceStride = 35;
constexpr int choiceWidth = 32;
constexpr int menuRecordBytes = 444;
constexpr int menuChoice(int choice) { return menuFirstChoice + choiceStride * (choice - 1); }

// The marks of a menuRecord.
constexpr int markNone = 0;
constexpr int markSubmenu = 220;  // the choice opens a sub-menu
constexpr int markTask = 255;     // the choice runs its batch file

}  // namespace pickmate::patchLayout
