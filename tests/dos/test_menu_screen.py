"""What the built menu shows in DOSBox: fields in their colours, the block,
and the screen it leaves behind."""

import unittest

from dosbox_harness import Keys, run_dosbox, COLUMNS
from menu_fixture import (MenuFolderTest, sample_definition, TITLE_ATTR, SUBTITLE_ATTR, TEXT_ATTR,
                          BORDER_ATTR, BLOCK_ATTR, MAIN_HEAD_ATTR)

BLOCK_FIRST_COLUMN, BLOCK_COLUMNS = 20, 41


class MenuScreenTest(MenuFolderTest):
    def test_main_menu_shows_patched_fields_in_their_attributes(self):
        self.build_menu(sample_definition())
        result = run_dosbox(self.folder, ["call @CMENU"], [Keys.ESC])
        screen = result.snapshots[0]
        for text, attr in (("MAIN MENU", TITLE_ATTR), ("Pickmate Office", SUBTITLE_ATTR),
                           ("Choose a task with F1 to F10", MAIN_HEAD_ATTR)):
            with self.subTest(field=text):
                row, column = screen.find(text)
                self.assertEqual(screen.attrs(row, column, len(text)), [attr] * len(text))
        # The 48-character title field is centred on the screen as written.
        self.assertEqual(screen.find("MAIN MENU"), (1, 16 + 19))
        # Only marked slots are shown, each with its own key label.
        shown = [(screen.row_text(r)[22:25].strip(), screen.row_text(r)[27:59].strip())
                 for r in range(6, 23) if screen.row_text(r)[22] == "F"]
        self.assertEqual(shown, [("F1", "Word Processor"), ("F2", "Spreadsheet"),
                                 ("F3", "Disk Tools"), ("F5", "Games"), ("F10", "")])
        row_f2, _ = screen.find("Spreadsheet")
        self.assertEqual(screen.attrs(row_f2, 22, 2) + screen.attrs(row_f2, 27, 32), [TEXT_ATTR] * 34)
        # The sub-menu choice carries a sign after its text field.
        row_f3, _ = screen.find("Disk Tools")
        self.assertEqual(screen.char(row_f3, 59), "\u25ba")
        # Frame and status line in the border colour.
        for row, column in ((0, 0), (0, 40), (0, 79), (12, 0), (12, 79), (23, 0), (23, 79), (24, 0), (24, 79)):
            with self.subTest(cell=(row, column)):
                self.assertEqual(screen.attr(row, column), BORDER_ATTR)
        self.assertEqual(screen.row_text(0), "\u2554" + "\u2550" * 78 + "\u2557")
        self.assertEqual(screen.row_text(23), "\u255a" + "\u2550" * 78 + "\u255d")
        self.assertIn("Esc Exit to DOS", screen.row_text(24))
        self.assertTrue(screen.cursor_hidden)

    def test_block_follows_the_arrow_keys(self):
        self.build_menu(sample_definition())
        keys = [Keys.DOWN, Keys.DOWN, Keys.UP, Keys.END, Keys.DOWN, Keys.HOME, Keys.UP, Keys.END, Keys.ESC]
        # The block the user sees before each key, as the key label under it.
        expected = ["F1", "F2", "F3", "F2", "F10", "F10", "F1", "F1", "F10"]
        result = run_dosbox(self.folder, ["call @CMENU"], keys)
        self.assertEqual(len(result.snapshots), len(keys))
        for index, (screen, label) in enumerate(zip(result.snapshots, expected)):
            with self.subTest(before_key=index):
                blocked = [r for r in range(25) if screen.attr(r, BLOCK_FIRST_COLUMN + 5) == BLOCK_ATTR]
                self.assertEqual(len(blocked), 1)
                row = blocked[0]
                self.assertEqual(screen.row_text(row)[22:25].strip(), label)
                self.assertEqual(screen.attrs(row, BLOCK_FIRST_COLUMN, BLOCK_COLUMNS), [BLOCK_ATTR] * BLOCK_COLUMNS)
                self.assertEqual(screen.attr(row, BLOCK_FIRST_COLUMN - 1), TEXT_ATTR)

    def test_leaving_gives_back_the_users_screen_and_cursor(self):
        before = run_dosbox(self.folder, ["echo USER TEXT"], []).final
        self.build_menu(sample_definition())
        result = run_dosbox(self.folder, ["echo USER TEXT", "call @CMENU"], [Keys.ESC])
        self.assertEqual(len(result.snapshots), 1)
        after = result.final
        self.assertEqual((after.cursor_start, after.cursor_end), (before.cursor_start, before.cursor_end))
        self.assertFalse(after.cursor_hidden)
        # What was on the screen is there again, the next batch line below it.
        rows = [after.row_text(r).rstrip() for r in range(25)]
        self.assertEqual([r for r in rows if r][-3:], ["USER TEXT", "C:\\>call @CMENU", "C:\\>t:\\snapout t:\\snaps.bin"])
        self.assertIsNone(after.find("MAIN MENU"))
        self.assertEqual(after.keyboard, [])

    def test_unbuilt_template_says_so_and_ends(self):
        result = run_dosbox(self.folder, ["#PK"], [])
        self.assertEqual(result.snapshots, [])
        self.assertIsNotNone(result.final.find("#PK.COM is a template: run the builder."))
        self.assertEqual(result.final.keyboard, [])


if __name__ == "__main__":
    unittest.main()
