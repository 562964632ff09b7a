"""A test-side writer of the menu program's patched fields.

Written apart from the builder, from the layout that menu_layout describes,
so that the DOS tests do not depend on the builder and the builder's own
patch can later be checked against this one byte for byte. It follows the
builder's order: every pointer word is read just before the field it names
is written.

    definition = MenuDefinition(title="MAIN MENU", exit_flag=0)
    definition.define_choice(0, 1, "Word Processor")
    definition.define_choice(3, 1, "Backup")        # main choice 3 opens sub-menu 3
    patched = patch_menu_program(template_bytes, definition, prefix="@C")
"""

from __future__ import annotations

from dataclasses import dataclass, field

import menu_layout as layout
from menu_layout import (CHOICE_COUNT, DEFAULT_BLOCK_ATTR, DEFAULT_BORDER_ATTR, DEFAULT_HEAD_ATTR, DEFAULT_TEXT_ATTR,
                         DEFAULT_TITLE_ATTR, EXIT_ALLOWED, MARK_NONE, MARK_SUBMENU, MARK_TASK, MENU_COUNT, Field)


@dataclass
class MenuDefinition:
    title: str = ""
    title_attr: int = DEFAULT_TITLE_ATTR
    subtitle: str = ""
    subtitle_attr: int = DEFAULT_TITLE_ATTR
    text_attr: int = DEFAULT_TEXT_ATTR
    border_attr: int = DEFAULT_BORDER_ATTR
    block_attr: int = DEFAULT_BLOCK_ATTR
    exit_flag: int = EXIT_ALLOWED
    headings: list[str] = field(default_factory=lambda: [""] * MENU_COUNT)
    head_attrs: list[int] = field(default_factory=lambda: [DEFAULT_HEAD_ATTR] * MENU_COUNT)
    marks: list[list[int]] = field(default_factory=lambda: [[MARK_NONE] * (CHOICE_COUNT + 1) for _ in range(MENU_COUNT)])
    texts: list[list[str]] = field(default_factory=lambda: [[""] * (CHOICE_COUNT + 1) for _ in range(MENU_COUNT)])

    def define_choice(self, menu: int, choice: int, text: str) -> None:
        """A choice line: marks the slot, and a sub-menu choice opens its menu."""
        self.marks[menu][choice] = MARK_TASK
        self.texts[menu][choice] = text[:30]
        if menu >= 1:
            self.marks[0][menu] = MARK_SUBMENU

    def set_heading(self, menu: int, text: str, attr: int = 0) -> None:
        self.headings[menu] = text[:70]
        if attr:
            self.head_attrs[menu] = attr


def centred_field(text: str, width: int) -> bytes:
    """floor((w - len) / 2) blanks, the text, blanks up to w."""
    data = text.encode("cp437")
    before = (width - len(data)) // 2
    return (b" " * before + data + b" " * width)[:width]


class _PatchedFile:
    def __init__(self, data: bytes):
        self.data = bytearray(data)

    def write(self, where: Field, data: bytes) -> None:
        position = where.position(self.data)
        if position + len(data) > len(self.data):
            self.data.extend(b"\0" * (position + len(data) - len(self.data)))
        self.data[position:position + len(data)] = data

    def byte(self, where: Field, value: int) -> None:
        self.write(where, bytes([value]))

    def text(self, where: Field, text: str) -> None:
        self.write(where, centred_field(text, where.width))


def patch_menu_program(template: bytes, definition: MenuDefinition, prefix: str = "@C") -> bytes:
    """The template with every field of the definition written into it."""
    d = definition
    f = _PatchedFile(template)
    f.write(layout.PROGRAM_NAME, (prefix + "MENU.COM").encode("cp437"))
    f.byte(layout.TITLE_ATTR, d.title_attr)
    f.text(layout.TITLE_TEXT, d.title)
    f.byte(layout.SUBTITLE_ATTR, d.subtitle_attr)
    f.text(layout.SUBTITLE_TEXT, d.subtitle)
    f.byte(layout.FRAME_ATTR, d.border_attr)
    f.byte(layout.TEXT_ATTR, d.text_attr)
    f.byte(layout.BLOCK_ATTR, d.block_attr)
    for slot in range(len(layout.PREFIX_SLOT_WORDS)):
        f.byte(layout.prefix_sign(slot), layout.BUILT_SIGN)
        f.write(layout.prefix_letter(slot), prefix[-1].encode("cp437"))
    f.byte(layout.STATUS_ATTR, d.border_attr)
    f.byte(layout.RULE_ATTR, d.border_attr)
    f.byte(layout.EXIT_FLAG, d.exit_flag)
    f.byte(layout.EXIT_ATTR, d.border_attr)
    for menu in range(MENU_COUNT):
        if menu >= 1:
            f.byte(layout.menu_flag(menu), MARK_SUBMENU if d.marks[0][menu] == MARK_SUBMENU else 0)
        f.write(layout.menu_marks(menu), bytes(d.marks[menu][1:]))
        f.byte(layout.menu_head_attr(menu), d.head_attrs[menu])
        f.text(layout.menu_heading(menu), d.headings[menu])
        f.byte(layout.menu_text_attr(menu), d.text_attr)
        for choice in range(1, CHOICE_COUNT + 1):
            f.text(layout.menu_choice(menu, choice), d.texts[menu][choice])
    return bytes(f.data)
