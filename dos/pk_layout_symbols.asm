; pk_layout_symbols.asm - the menu program with the values of its patch
; layout's symbols behind it, for the build to compare with the builder's.
;
; Assembles pk.asm unchanged and appends, after the marker, one entry per
; symbol: a kind byte, the name, a 0 byte and the value as a word.  Kinds:
;   C  an equ constant
;   L  a label of the patched data or of the variables: its address, which
;      the build turns into its position and, for patched data, the number
;      of the patch table word that holds it.
; A 0 kind byte ends the list.  The result is never run.

%include "pk.asm"

; The variables where pk.com has them, right after the code, and not after
; the list below, which would move every one of them.
section .bss vfollows=.text
section layoutSymbols follows=.text

%macro constant 1
%defstr %%name %1
        db 'C', %%name, 0
        dw %1
%endmacro

%macro label 1
%defstr %%name %1
        db 'L', %%name, 0
        dw %1
%endmacro

        db 'PK-LAYOUT-SYMBOLS', 0
        label patchTable
        constant PATCH_TABLE_WORDS
        constant PATCH_FIRST_MENU_WORD
        constant MENU_COUNT
        constant CHOICE_COUNT
        label programNameField
        constant PROGRAM_NAME_BYTES
        label titleRecord
        label subtitleRecord
        label frameAttrByte
        label textAttrByte
        label blockAttrByte
        label prefixSlotFirst
        label prefixSlotSecond
        label menuRecord0
        label menuRecord10
        label statusAttrByte
        label ruleAttrByte
        label exitSlot
        constant TEXT_RECORD_ATTR
        constant TEXT_RECORD_TEXT
        constant TITLE_WIDTH
        constant SLOT_SIGN
        constant SLOT_LETTER
        constant EXIT_SLOT_FLAG
        constant EXIT_SLOT_ATTR
        constant MENU_SUBMENU_FLAG
        constant MENU_MARKS
        constant MENU_HEAD_ATTR
        constant MENU_HEAD_TEXT
        constant HEAD_WIDTH
        constant MENU_TEXT_ATTR
        constant MENU_FIRST_CHOICE
        constant CHOICE_STRIDE
        constant CHOICE_WIDTH
        constant MENU_RECORD_BYTES
        constant MARK_NONE
        constant MARK_SUBMENU
        constant MARK_TASK
        constant EXIT_ALLOWED
        constant BUILT_SIGN
        constant DEFAULT_TITLE_ATTR
        constant DEFAULT_TEXT_ATTR
        constant DEFAULT_BORDER_ATTR
        constant DEFAULT_BLOCK_ATTR
        constant DEFAULT_HEAD_ATTR
        ; The running program's own state, for whoever starts it again where
        ; the user was: the menu, the block, and the record of 40:F0.
        label currentMenu
        label selectedIndex
        label pathSum
        constant LAST_CHOICE_AREA
        constant LAST_CHOICE_SIGN
        db 0
