"""The menu system the DOS tests run: a small definition, patched into the
template and laid out with the system's DOS programs in a scratch folder."""

from __future__ import annotations

import tempfile
import unittest
from pathlib import Path

from batch_files import item_batch_file
from dosbox_harness import TEMPLATE_NAME, lay_out_menu_directory
from menu_layout import CHOICE_COUNT, MARK_TASK, MENU_COUNT
from menu_patch import MenuDefinition, patch_menu_program

# Every field gets its own attribute, so a cell in the wrong colour shows.
TITLE_ATTR = 0x1F
SUBTITLE_ATTR = 0x1E
TEXT_ATTR = 0x03
BORDER_ATTR = 0x4F
BLOCK_ATTR = 0x70
MAIN_HEAD_ATTR = 0x0A
SUB_HEAD_ATTR = 0x0C


def sample_definition(exit_flag: int = 255) -> MenuDefinition:
    d = MenuDefinition(title="MAIN MENU", title_attr=TITLE_ATTR,
                       subtitle="Pickmate Office", subtitle_attr=SUBTITLE_ATTR,
                       text_attr=TEXT_ATTR, border_attr=BORDER_ATTR, block_attr=BLOCK_ATTR,
                       exit_flag=exit_flag)
    d.set_heading(0, "Choose a task with F1 to F10", MAIN_HEAD_ATTR)
    d.define_choice(0, 1, "Word Processor")
    d.define_choice(0, 2, "Spreadsheet")
    d.define_choice(0, 3, "Disk Tools")
    d.define_choice(3, 1, "Backup")
    d.define_choice(3, 4, "Restore")
    d.define_choice(0, 5, "Games")
    d.set_heading(3, "Disk Tools", SUB_HEAD_ATTR)
    d.define_choice(10, 2, "Set Options")
    d.set_heading(10, "Utilities", SUB_HEAD_ATTR)
    return d


class MenuFolderTest(unittest.TestCase):
    """Gives each test a scratch folder holding a built @CMENU.COM."""

    def setUp(self):
        scratch = tempfile.TemporaryDirectory(prefix="pickmate-dos-test-")
        self.addCleanup(scratch.cleanup)
        self.folder = Path(scratch.name)
        lay_out_menu_directory(self.folder)

    def build_menu(self, definition: MenuDefinition, prefix: str = "@C", folder: Path | None = None) -> Path:
        """The menu program and a placeholder batch file for every choice."""
        folder = folder or self.folder
        folder.mkdir(parents=True, exist_ok=True)
        template = (self.folder / TEMPLATE_NAME).read_bytes()
        target = folder / f"{prefix}MENU.COM"
        target.write_bytes(patch_menu_program(template, definition, prefix))
        for name, data in placeholders(definition, prefix).items():
            (folder / name).write_bytes(data)
        return target


def batch_name(prefix: str, menu: int, choice: int) -> str:
    letter = prefix[-1]
    return (f"@{letter}{menu:02d}" if menu else "") + f"@{letter}{choice:02d}.BAT"


def placeholders(definition: MenuDefinition, prefix: str) -> dict[str, bytes]:
    """The builder's placeholder of every choice, by file name."""
    return {batch_name(prefix, m, c): item_batch_file(prefix, m, c, definition.texts[m][c])
            for m in range(MENU_COUNT) for c in range(1, CHOICE_COUNT + 1) if definition.marks[m][c] == MARK_TASK}
