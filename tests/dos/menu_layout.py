"""Where the builder writes a menu definition into the menu program: the
patch layout as the DOS tests read it.

Written apart from the builder, in the words of the template's source, whose
values test_menu_layout holds these to. A field lies at a fixed file position or at an offset into a
record that a word of the patch table names; the pointer word at file
position 3 names the table. A pointer word holds the address in memory, and
a .COM program is loaded at offset 256, so the file position is the word
less 256.

    position = TITLE_TEXT.position(template)        # where the title goes
    for field in written_fields(): ...              # everything the builder writes
"""

from __future__ import annotations

from dataclasses import dataclass

# The names are pk.asm's: its equ constants as they are, its labels in upper
# case with _WORD for the patch table word that holds them. test_menu_layout
# compares every value with the one nasm gave the symbol.
LOAD_OFFSET = 256
PATCH_TABLE_POINTER = 3       # "dw patchTable", positions 3..4
PATCH_TABLE_WORDS = 22
REACHABLE_BYTES = 32768       # the builder reaches no further into the file
PROGRAM_NAME_FIELD = 5
PROGRAM_NAME_BYTES = 10

MARK_NONE = 0
MARK_TASK = 255
MARK_SUBMENU = 220
EXIT_ALLOWED = 255
BUILT_SIGN = ord("@")         # the first byte of a prefix slot, once built
MENU_COUNT = 11               # the main menu and sub-menus 1..10
CHOICE_COUNT = 10

# The record of the last choice in the BIOS inter-application area 40:F0:
# the sign and the letter, the menu and the choice, the program's path check.
LAST_CHOICE_AREA = 0xF0
LAST_CHOICE_SIGN = 0xD7

# The colours of the template, and of a definition that names none.
DEFAULT_TITLE_ATTR = 0x0D
DEFAULT_TEXT_ATTR = 0x06
DEFAULT_BORDER_ATTR = 0x70
DEFAULT_BLOCK_ATTR = 0x05
DEFAULT_HEAD_ATTR = 0x02

# Patch table words.
TITLE_RECORD_WORD = 0
SUBTITLE_RECORD_WORD = 1
FRAME_ATTR_BYTE_WORD = 2      # borderAttr
TEXT_ATTR_BYTE_WORD = 3
BLOCK_ATTR_BYTE_WORD = 4
PREFIX_SLOT_WORDS = (5, 6)    # prefixSlotFirst, prefixSlotSecond
PATCH_FIRST_MENU_WORD = 7     # words 7..17, menuRecord0 first
UNUSED_TABLE_WORD = PATCH_FIRST_MENU_WORD + MENU_COUNT
STATUS_ATTR_BYTE_WORD = 19    # borderAttr
RULE_ATTR_BYTE_WORD = 20      # borderAttr
EXIT_SLOT_WORD = 21

# titleRecord and subtitleRecord.
TEXT_RECORD_ATTR = 0
TEXT_RECORD_TEXT = 4
TITLE_WIDTH = 48

# Prefix slots and the exit slot.
SLOT_SIGN = 0
SLOT_LETTER = 2
EXIT_SLOT_FLAG = 0
EXIT_SLOT_ATTR = 1

# Offsets into a menu record.
MENU_SUBMENU_FLAG = 0
MENU_MARKS = 1                # the mark of choice c at MENU_MARKS - 1 + c
MENU_HEAD_ATTR = 11
MENU_HEAD_TEXT = 15
HEAD_WIDTH = 78
MENU_TEXT_ATTR = 93
MENU_FIRST_CHOICE = 97
CHOICE_STRIDE = 35
CHOICE_WIDTH = 32
MENU_RECORD_BYTES = 444


def pointer(data: bytes, position: int) -> int:
    """The file position that the pointer word at position names."""
    return (int.from_bytes(data[position:position + 2], "little") - LOAD_OFFSET) & 0xFFFF


def table_word(data: bytes, word: int) -> int:
    """The file position that patch table word names."""
    return pointer(data, pointer(data, PATCH_TABLE_POINTER) + 2 * word)


@dataclass(frozen=True)
class Field:
    """width bytes at offset into the record of a table word, or into the
    file when word is None."""

    name: str
    word: int | None
    offset: int
    width: int = 1

    def position(self, data: bytes) -> int:
        """Where the field lies in data, by the pointer words as data holds them."""
        return self.offset if self.word is None else table_word(data, self.word) + self.offset


PROGRAM_NAME = Field("program name", None, PROGRAM_NAME_FIELD, PROGRAM_NAME_BYTES)
TITLE_ATTR = Field("title attr", TITLE_RECORD_WORD, TEXT_RECORD_ATTR)
TITLE_TEXT = Field("title text", TITLE_RECORD_WORD, TEXT_RECORD_TEXT, TITLE_WIDTH)
SUBTITLE_ATTR = Field("subtitle attr", SUBTITLE_RECORD_WORD, TEXT_RECORD_ATTR)
SUBTITLE_TEXT = Field("subtitle text", SUBTITLE_RECORD_WORD, TEXT_RECORD_TEXT, TITLE_WIDTH)
FRAME_ATTR = Field("frame attr", FRAME_ATTR_BYTE_WORD, 0)
TEXT_ATTR = Field("text attr", TEXT_ATTR_BYTE_WORD, 0)
BLOCK_ATTR = Field("block attr", BLOCK_ATTR_BYTE_WORD, 0)
STATUS_ATTR = Field("status attr", STATUS_ATTR_BYTE_WORD, 0)
RULE_ATTR = Field("rule attr", RULE_ATTR_BYTE_WORD, 0)
EXIT_FLAG = Field("exit flag", EXIT_SLOT_WORD, EXIT_SLOT_FLAG)
EXIT_ATTR = Field("exit attr", EXIT_SLOT_WORD, EXIT_SLOT_ATTR)


def prefix_sign(slot: int) -> Field:
    """The "@" of prefix slot 0 or 1."""
    return Field(f"prefix slot {slot} sign", PREFIX_SLOT_WORDS[slot], SLOT_SIGN)


def prefix_letter(slot: int) -> Field:
    return Field(f"prefix slot {slot} letter", PREFIX_SLOT_WORDS[slot], SLOT_LETTER)


def _menu_field(menu: int, name: str, offset: int, width: int = 1) -> Field:
    return Field(f"menu {menu} {name}", PATCH_FIRST_MENU_WORD + menu, offset, width)


def menu_flag(menu: int) -> Field:
    """Whether sub-menu 1..10 is open; the main menu's flag is not the builder's."""
    return _menu_field(menu, "flag", MENU_SUBMENU_FLAG)


def menu_marks(menu: int) -> Field:
    return _menu_field(menu, "marks", MENU_MARKS, CHOICE_COUNT)


def menu_head_attr(menu: int) -> Field:
    return _menu_field(menu, "heading attr", MENU_HEAD_ATTR)


def menu_heading(menu: int) -> Field:
    return _menu_field(menu, "heading", MENU_HEAD_TEXT, HEAD_WIDTH)


def menu_text_attr(menu: int) -> Field:
    return _menu_field(menu, "text attr", MENU_TEXT_ATTR)


def menu_choice(menu: int, choice: int) -> Field:
    """The text of choice 1..10."""
    return _menu_field(menu, f"choice {choice}", MENU_FIRST_CHOICE + CHOICE_STRIDE * (choice - 1), CHOICE_WIDTH)


def menu_fields(menu: int) -> list[Field]:
    """The fields of one menu record that the builder writes."""
    return [*([menu_flag(menu)] if menu else []), menu_marks(menu), menu_head_attr(menu), menu_heading(menu),
            menu_text_attr(menu), *(menu_choice(menu, c) for c in range(1, CHOICE_COUNT + 1))]


def written_fields() -> list[Field]:
    """Every field the builder writes."""
    return [PROGRAM_NAME, TITLE_ATTR, TITLE_TEXT, SUBTITLE_ATTR, SUBTITLE_TEXT, FRAME_ATTR, TEXT_ATTR, BLOCK_ATTR,
            *(f(slot) for slot in range(len(PREFIX_SLOT_WORDS)) for f in (prefix_sign, prefix_letter)),
            STATUS_ATTR, RULE_ATTR, EXIT_FLAG, EXIT_ATTR,
            *(field for menu in range(MENU_COUNT) for field in menu_fields(menu))]


def pointer_words(data: bytes) -> list[tuple[str, int, int]]:
    """(name, first, end) of every pointer word the builder reads; end exclusive."""
    table = pointer(data, PATCH_TABLE_POINTER)
    return [("table pointer", PATCH_TABLE_POINTER, PATCH_TABLE_POINTER + 2)] + [
        (f"table word {k}", table + 2 * k, table + 2 * k + 2) for k in range(PATCH_TABLE_WORDS) if k != UNUSED_TABLE_WORD]
