// Compiled for its checks alone: the builder's patch layout and defaults
// against the values nasm gave pk.asm's symbols, so a change to either side
// that the other does not follow fails the build here rather than a menu
// under DOS.
#include "menu_system.h"
#include "patch_layout.h"
#include "pk_layout_symbols.h"

namespace pickmate::patchLayout {

#define PICKMATE_SAME(ours, theirs) static_assert((ours) == pkAsm::theirs, #ours " is not pk.asm's " #theirs)

PICKMATE_SAME(programNameField, programNameField_position);
PICKMATE_SAME(programNameBytes, PROGRAM_NAME_BYTES);
PICKMATE_SAME(menuCount, MENU_COUNT);
PICKMATE_SAME(choiceCount, CHOICE_COUNT);
PICKMATE_SAME(word::titleRecord, titleRecord_word);
PICKMATE_SAME(word::subtitleRecord, subtitleRecord_word);
PICKMATE_SAME(word::frameAttrByte, frameAttrByte_word);
PICKMATE_SAME(word::textAttrByte, textAttrByte_word);
PICKMATE_SAME(word::blockAttrByte, blockAttrByte_word);
PICKMATE_SAME(word::prefixSlotFirst, prefixSlotFirst_word);
PICKMATE_SAME(word::prefixSlotSecond, prefixSlotSecond_word);
PICKMATE_SAME(word::patchFirstMenuWord, PATCH_FIRST_MENU_WORD);
PICKMATE_SAME(word::patchFirstMenuWord, menuRecord0_word);
PICKMATE_SAME(word::patchFirstMenuWord + menuCount - 1, menuRecord10_word);
PICKMATE_SAME(word::statusAttrByte, statusAttrByte_word);
PICKMATE_SAME(word::ruleAttrByte, ruleAttrByte_word);
PICKMATE_SAME(word::exitSlot, exitSlot_word);
PICKMATE_SAME(word::patchTableWords, PATCH_TABLE_WORDS);
PICKMATE_SAME(textRecordAttr, TEXT_RECORD_ATTR);
PICKMATE_SAME(textRecordText, TEXT_RECORD_TEXT);
PICKMATE_SAME(titleWidth, TITLE_WIDTH);
PICKMATE_SAME(slotSign, SLOT_SIGN);
PICKMATE_SAME(slotLetter, SLOT_LETTER);
PICKMATE_SAME(builtSign, BUILT_SIGN);
PICKMATE_SAME(exitSlotFlag, EXIT_SLOT_FLAG);
PICKMATE_SAME(exitSlotAttr, EXIT_SLOT_ATTR);
PICKMATE_SAME(menuSubmenuFlag, MENU_SUBMENU_FLAG);
PICKMATE_SAME(menuMarks, MENU_MARKS);
PICKMATE_SAME(menuHeadAttr, MENU_HEAD_ATTR);
PICKMATE_SAME(menuHeadText, MENU_HEAD_TEXT);
PICKMATE_SAME(headWidth, HEAD_WIDTH);
PICKMATE_SAME(menuTextAttr, MENU_TEXT_ATTR);
PICKMATE_SAME(menuFirstChoice, MENU_FIRST_CHOICE);
PICKMATE_SAME(choiceStride, CHOICE_STRIDE);
PICKMATE_SAME(choiceWidth, CHOICE_WIDTH);
PICKMATE_SAME(menuRecordBytes, MENU_RECORD_BYTES);
PICKMATE_SAME(markNone, MARK_NONE);
PICKMATE_SAME(markSubmenu, MARK_SUBMENU);
PICKMATE_SAME(markTask, MARK_TASK);
PICKMATE_SAME(exitAllowed, EXIT_ALLOWED);
// The template starts with the builder's defaults, so a half-built copy looks like a built one.
PICKMATE_SAME(defaultAttr::title, DEFAULT_TITLE_ATTR);
PICKMATE_SAME(defaultAttr::text, DEFAULT_TEXT_ATTR);
PICKMATE_SAME(defaultAttr::border, DEFAULT_BORDER_ATTR);
PICKMATE_SAME(defaultAttr::block, DEFAULT_BLOCK_ATTR);
PICKMATE_SAME(defaultAttr::heading, DEFAULT_HEAD_ATTR);

#undef PICKMATE_SAME

}  // namespace pickmate::patchLayout
