"""A test-side writer of the menu program's patched fields.

Written apart from the builder, from the description of the fields alone, so
that the DOS tests do not depend on the builder and the builder's own patch
can later be checked against this one byte for byte. It follows the
builder's order: every pointer word is read just before it is used.

    definition = MenuDefinition(title="MAIN MENU", exit_flag=0)
    definition.define_choice(0, 1, "Word Processor")
    definition.define_choice(3, 1, "Backup")        # main choice 3 opens sub-menu 3
    patched = patch_menu_program(template_bytes, definition, prefix="@C")
"""

from __future__ import annotations

from dataclasses import dataclass, field

MARK_NONE = 0
MARK_TASK = 255
MARK_SUBMENU = 220
MENUS = 11
CHOICES = 10


@dataclass
class MenuDefinition:
    title: str = ""
    title_attr: int = 0x0D
    subtitle: str = ""
    subtitle_attr: int = 0x0D
    text_attr: int = 0x06
    border_attr: int = 0x70
    block_attr: int = 0x05
    exit_flag: int = 255
    headings: list[str] = field(default_factory=lambda: [""] * MENUS)
    head_attrs: list[int] = field(default_factory=lambda: [0x02] * MENUS)
    marks: list[list[int]] = field(default_factory=lambda: [[MARK_NONE] * (CHOICES + 1) for _ in range(MENUS)])
    texts: list[list[str]] = field(default_factory=lambda: [[""] * (CHOICES + 1) for _ in range(MENUS)])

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

    def pointer(self, position: int) -> int:
        low, high = self.data[position], self.data[position + 1]
        return (256 * (high - 1) + low) & 0xFFFF

    def write(self, position: int, data: bytes) -> None:
        if position + len(data) > len(self.data):
            self.data.extend(b"\0" * (position + len(data) - len(self.data)))
        self.data[position:position + len(data)] = data

    def byte(self, position: int, value: int) -> None:
        self.write(position, bytes([value]))


def patch_menu_program(template: bytes, definition: MenuDefinition, prefix: str = "@C") -> bytes:
    """The template with every field of the definition written into it."""
    d = definition
    f = _PatchedFile(template)
    table = f.pointer(3)
    f.write(5, (prefix + "MENU.COM").encode("cp437"))
    for word, text, attr in ((0, d.title, d.title_attr), (1, d.subtitle, d.subtitle_attr)):
        record = f.pointer(table + 2 * word)
        f.byte(record, attr)
        f.write(record + 4, centred_field(text, 48))
    f.byte(f.pointer(table + 4), d.border_attr)
    f.byte(f.pointer(table + 6), d.text_attr)
    f.byte(f.pointer(table + 8), d.block_attr)
    for word in (5, 6):
        slot = f.pointer(table + 2 * word)
        f.write(slot, b"@")
        f.write(slot + 2, prefix[-1].encode("cp437"))
    f.byte(f.pointer(table + 38), d.border_attr)
    f.byte(f.pointer(table + 40), d.border_attr)
    exit_slot = f.pointer(table + 42)
    f.byte(exit_slot, d.exit_flag)
    f.byte(exit_slot + 1, d.border_attr)
    for menu in range(MENUS):
        record = f.pointer(table + 14 + 2 * menu)
        if menu >= 1:
            f.byte(record, MARK_SUBMENU if d.marks[0][menu] == MARK_SUBMENU else 0)
        f.write(record + 1, bytes(d.marks[menu][1:]))
        f.byte(record + 11, d.head_attrs[menu])
        f.write(record + 15, centred_field(d.headings[menu], 78))
        f.byte(record + 93, d.text_attr)
        for choice in range(1, CHOICES + 1):
            f.write(record + 62 + 35 * choice, centred_field(d.texts[menu][choice], 32))
    return bytes(f.data)
