"""Where the builder writes a menu definition into the menu program: the
patch layout as the DOS tests read it.

Written from the description of the layout alone, apart from the builder and
the template's source, so that the tests built on it check them instead of
repeating them. A field lies at a fixed file position or at an offset into a
record that a word of the patch table names; the pointer word at file
position 3 names the table. A pointer word holds the address in memory, and
a .COM program is loaded at offset 256, so the file position is the word
less 256.

    position = TITLE_TEXT.position(template)        # where the title goes
    for field in written_fields(): ...              # everything the builder writes
"""

from __future__ import annotations

from dataclasses import dataclass

LOAD_OFFSET = 256
TABLE_POINTER_POSITION = 3
TABLE_WORDS = 22
UNUSED_TABLE_WORD = 18
REACHABLE_BYTES = 32768       # the builder reaches no further into the file

MARK_NONE = 0
MARK_TASK = 255
MARK_SUBMENU = 220
MENUS = 11                    # the main menu and sub-menus 1..10
CHOICES = 10

TITLE_WIDTH = 48
HEADING_WIDTH = 78
CHOICE_WIDTH = 32

# Table words.
TITLE_WORD = 0
SUBTITLE_WORD = 1
BORDER_WORD = 2
TEXT_ATTR_WORD = 3
BLOCK_WORD = 4
PREFIX_SLOT_WORDS = (5, 6)
FIRST_MENU_WORD = 7           # words 7..17, menu 0 first
STATUS_ATTR_WORD = 19
RULE_ATTR_WORD = 20
EXIT_WORD = 21

# Offsets into a menu record.
MENU_FLAG = 0
MENU_MARKS = 1                # the mark of choice c at MENU_MARKS - 1 + c
MENU_HEAD_ATTR = 11
MENU_HEADING = 15
MENU_TEXT_ATTR = 93
MENU_FIRST_CHOICE = 97
CHOICE_STRIDE = 35


def pointer(data: bytes, position: int) -> int:
    """The file position that the pointer word at position names."""
    return (int.from_bytes(data[position:position + 2], "little") - LOAD_OFFSET) & 0xFFFF


def table_word(data: bytes, word: int) -> int:
    """The file position that patch table word names."""
    return pointer(data, pointer(data, TABLE_POINTER_POSITION) + 2 * word)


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


PROGRAM_NAME = Field("program name", None, 5, 10)
TITLE_ATTR = Field("title attr", TITLE_WORD, 0)
TITLE_TEXT = Field("title text", TITLE_WORD, 4, TITLE_WIDTH)
SUBTITLE_ATTR = Field("subtitle attr", SUBTITLE_WORD, 0)
SUBTITLE_TEXT = Field("subtitle text", SUBTITLE_WORD, 4, TITLE_WIDTH)
BORDER_ATTR = Field("border attr", BORDER_WORD, 0)
TEXT_ATTR = Field("text attr", TEXT_ATTR_WORD, 0)
BLOCK_ATTR = Field("block attr", BLOCK_WORD, 0)
STATUS_ATTR = Field("status attr", STATUS_ATTR_WORD, 0)
RULE_ATTR = Field("rule attr", RULE_ATTR_WORD, 0)
EXIT_FLAG = Field("exit flag", EXIT_WORD, 0)
EXIT_ATTR = Field("exit attr", EXIT_WORD, 1)


def prefix_sign(slot: int) -> Field:
    """The "@" of prefix slot 0 or 1."""
    return Field(f"prefix slot {slot} sign", PREFIX_SLOT_WORDS[slot], 0)


def prefix_letter(slot: int) -> Field:
    return Field(f"prefix slot {slot} letter", PREFIX_SLOT_WORDS[slot], 2)


def _menu_field(menu: int, name: str, offset: int, width: int = 1) -> Field:
    return Field(f"menu {menu} {name}", FIRST_MENU_WORD + menu, offset, width)


def menu_flag(menu: int) -> Field:
    """Whether sub-menu 1..10 is open; the main menu's flag is not the builder's."""
    return _menu_field(menu, "flag", MENU_FLAG)


def menu_marks(menu: int) -> Field:
    return _menu_field(menu, "marks", MENU_MARKS, CHOICES)


def menu_head_attr(menu: int) -> Field:
    return _menu_field(menu, "heading attr", MENU_HEAD_ATTR)


def menu_heading(menu: int) -> Field:
    return _menu_field(menu, "heading", MENU_HEADING, HEADING_WIDTH)


def menu_text_attr(menu: int) -> Field:
    return _menu_field(menu, "text attr", MENU_TEXT_ATTR)


def menu_choice(menu: int, choice: int) -> Field:
    """The text of choice 1..10."""
    return _menu_field(menu, f"choice {choice}", MENU_FIRST_CHOICE + CHOICE_STRIDE * (choice - 1), CHOICE_WIDTH)


def menu_fields(menu: int) -> list[Field]:
    """The fields of one menu record that the builder writes."""
    return [*([menu_flag(menu)] if menu else []), menu_marks(menu), menu_head_attr(menu), menu_heading(menu),
            menu_text_attr(menu), *(menu_choice(menu, c) for c in range(1, CHOICES + 1))]


def written_fields() -> list[Field]:
    """Every field the builder writes."""
    return [PROGRAM_NAME, TITLE_ATTR, TITLE_TEXT, SUBTITLE_ATTR, SUBTITLE_TEXT, BORDER_ATTR, TEXT_ATTR, BLOCK_ATTR,
            *(f(slot) for slot in range(len(PREFIX_SLOT_WORDS)) for f in (prefix_sign, prefix_letter)),
            STATUS_ATTR, RULE_ATTR, EXIT_FLAG, EXIT_ATTR,
            *(field for menu in range(MENUS) for field in menu_fields(menu))]


def pointer_words(data: bytes) -> list[tuple[str, int, int]]:
    """(name, first, end) of every pointer word the builder reads; end exclusive."""
    table = pointer(data, TABLE_POINTER_POSITION)
    return [("table pointer", TABLE_POINTER_POSITION, TABLE_POINTER_POSITION + 2)] + [
        (f"table word {k}", table + 2 * k, table + 2 * k + 2) for k in range(TABLE_WORDS) if k != UNUSED_TABLE_WORD]
