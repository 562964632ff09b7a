"""The built menu where real PCs and users take it: started from another
drive or directory, with a batch file gone, on a monochrome adapter, in
other text modes, on a PC/XT keyboard BIOS, and with nothing to choose."""

import tempfile
import unittest
from pathlib import Path

from dosbox_harness import COLUMNS, Keys, find_file, run_dosbox
from menu_fixture import MenuFolderTest, sample_definition, BORDER_ATTR
from menu_patch import MenuDefinition

STATUS_ROW = 24
MONO_NORMAL, MONO_INTENSE, MONO_REVERSE = 0x07, 0x0F, 0x70


def recording_batch(menu_call: str) -> bytes:
    """A choice's batch file that notes the directory it ran in and calls the menu back."""
    return f"@Echo Off\r\nEcho ran>RAN.TXT\r\n{menu_call}\r\n".encode("cp437")


class StartedFromElsewhereTest(MenuFolderTest):
    def test_a_choice_runs_from_the_menus_own_directory(self):
        menus = self.folder / "MENUS"
        self.build_menu(sample_definition(), folder=menus)
        (menus / "@C01.BAT").write_bytes(recording_batch("Call @CMENU"))
        other = tempfile.TemporaryDirectory(prefix="pickmate-dos-d-")
        self.addCleanup(other.cleanup)
        drive_d = Path(other.name)
        cases = [
            # (how the user starts the menu)
            ["d:", "call C:\\MENUS\\@CMENU"],
            ["set PATH=C:\\MENUS", "cd \\", "call @CMENU"],
        ]
        for lines in cases:
            with self.subTest(lines=lines):
                ran = find_file(menus, "RAN.TXT")
                if ran:
                    ran.unlink()
                result = run_dosbox(self.folder, lines, [Keys.F(1), Keys.END_PROGRAM], finish_at_prompt=True,
                                    drives={"d": drive_d})
                self.assertIsNone(result.final.find("Illegal command"), result.final.text())
                self.assertIsNotNone(find_file(menus, "RAN.TXT"), "the batch file ran in C:\\MENUS")
                # Its "Call @CMENU" found the menu, which came back.
                self.assertIsNotNone(result.snapshots[1].find("Word Processor"), result.snapshots[1].text())


class MissingBatchFileTest(MenuFolderTest):
    def test_a_missing_batch_file_is_named_and_the_menu_stays(self):
        self.build_menu(sample_definition(exit_flag=0))
        find_file(self.folder, "@C02.BAT").unlink()
        result = run_dosbox(self.folder, ["call @CMENU"], [Keys.F(2), Keys.DOWN, Keys.END_PROGRAM])
        before, missing, after = result.snapshots
        self.assertIn(" F1-F10 Choose", before.row_text(STATUS_ROW))
        self.assertTrue(missing.row_text(STATUS_ROW).startswith(" Not found: C:\\@C02.BAT "),
                        missing.row_text(STATUS_ROW))
        self.assertEqual(missing.attrs(STATUS_ROW, 0, 30), [BORDER_ATTR] * 30)
        self.assertEqual((before.bells, missing.bells), (0, 1))
        self.assertIsNotNone(missing.find("Word Processor"), "still in the menu")
        self.assertEqual(missing.keyboard, [])
        # The next key takes the message away and works as usual.
        self.assertIn(" F1-F10 Choose", after.row_text(STATUS_ROW))
        self.assertEqual(result.final.keyboard, [])

    def test_a_name_too_long_for_the_room_beside_the_clock_takes_its_place(self):
        label = " Not found: "
        cases = [
            # (folders of the menu, what the status line shows): a name that
            # fits the row is shown whole; a longer one (DOS allows 63
            # characters of folder) keeps the label and the end of the name.
            (["ACCOUNTS", "REPORTS1", "QUARTER2", "REGIONAL", "NORTHERN", "BRANCH12"], lambda name: label + name),
            (["AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE", "FFFFFFFF", "OFFICE"],
             lambda name: label + name[-(COLUMNS - len(label)):]),
        ]
        for folders, shown in cases:
            with self.subTest(folders=folders):
                deep = self.folder.joinpath(*folders)
                self.build_menu(sample_definition(), folder=deep)
                find_file(deep, "@C02.BAT").unlink()
                name = "C:\\" + "\\".join(folders) + "\\@C02.BAT"
                result = run_dosbox(self.folder, ["call " + name[:-8] + "@CMENU"],
                                    [Keys.F(2), Keys.DOWN, Keys.END_PROGRAM])
                before, missing, after = result.snapshots
                self.assertEqual(missing.row_text(STATUS_ROW).rstrip(), shown(name))
                self.assertRegex(before.row_text(STATUS_ROW)[74:79], r"\d\d:\d\d")
                # The next key brings the clock back.
                self.assertRegex(after.row_text(STATUS_ROW)[74:79], r"\d\d:\d\d")


class AdapterAndModeTest(MenuFolderTest):
    def test_monochrome_adapter_shows_every_field_at_b000(self):
        self.build_menu(sample_definition())
        result = run_dosbox(self.folder, ["call @CMENU"], [Keys.END_PROGRAM], machine="hercules")
        screen = result.snapshots[0]
        self.assertEqual(screen.video_mode, 7)
        cases = [
            # (text, attribute in mono): title 1F is intense, the text 03 normal,
            # the block and the frame reverse.
            ("MAIN MENU", MONO_INTENSE),
            ("Spreadsheet", MONO_NORMAL),
            ("Word Processor", MONO_REVERSE),
            ("F1-F10 Choose", MONO_REVERSE),
        ]
        for text, attr in cases:
            with self.subTest(text=text):
                where = screen.find(text)
                self.assertIsNotNone(where, screen.text())
                self.assertEqual(screen.attrs(*where, len(text)), [attr] * len(text))
        self.assertEqual(screen.row_text(0), "\u2554" + "\u2550" * 78 + "\u2557")
        self.assertEqual(screen.attr(0, 0), MONO_REVERSE)
        self.assertTrue(screen.attrs_used() <= {MONO_NORMAL, MONO_INTENSE, MONO_REVERSE})

    def test_other_modes_show_80x25_and_come_back_after_esc_with_the_users_screen(self):
        self.build_menu(sample_definition())
        cases = [
            # (SETMODE argument, mode the menu shows, the user's mode, rows, columns,
            #  character height, no-clear bit): VGA modes of 28, 43 and 50 rows,
            # 50-line monochrome, 40 columns, BW80 and mode 3 set with the no-clear bit.
            ("50", 3, 3, 50, 80, 8, False),
            ("43", 3, 3, 43, 80, 8, False),
            ("28", 3, 3, 28, 80, 14, False),
            ("75", 7, 7, 50, 80, 8, False),
            ("40", 3, 1, 25, 40, 16, False),
            ("02", 2, 2, 25, 80, 16, False),
            ("83", 3, 3, 25, 80, 16, True),
        ]
        for argument, menu_mode, mode, rows, columns, height, no_clear in cases:
            with self.subTest(mode=argument):
                result = run_dosbox(self.folder, ["echo USER TEXT", f"t:\\setmode {argument}", "call @CMENU"],
                                    [Keys.ESC])
                menu = result.snapshots[0]
                self.assertEqual((menu.video_mode, menu.rows, menu.columns), (menu_mode, 25, 80))
                self.assertIsNotNone(menu.find("Word Processor"))
                self.assertIsNone(menu.find("SETMODE LAST ROW"))
                after = result.final
                self.assertEqual((after.video_mode, after.rows, after.columns, after.char_height, after.no_clear),
                                 (mode, rows, columns, height, no_clear))
                # The user's own screen is back, down to its last row (found
                # as 80-column rows, so 40 columns put it half way).
                self.assertEqual(after.find("SETMODE LAST ROW"), divmod((rows - 1) * columns, COLUMNS), after.text())
                self.assertIsNone(after.find("Word Processor"))


class KeyboardBiosTest(MenuFolderTest):
    def test_the_name_is_typed_without_int16_function_05(self):
        self.build_menu(sample_definition())
        for xt_keyboard in (False, True):
            with self.subTest(xt_keyboard=xt_keyboard):
                result = run_dosbox(self.folder, ["call @CMENU"], [Keys.F(2)], xt_keyboard=xt_keyboard)
                self.assertEqual(result.final.keyboard_text(), "C:@C02.BAT\r")
                self.assertEqual(result.final.keyboard[-1], (13, 0x1C))
                self.assertIsNone(result.final.find("Keyboard buffer full"))


class EmptyMainMenuTest(MenuFolderTest):
    def test_a_main_menu_without_choices_leaves_with_esc_even_when_locked(self):
        self.build_menu(MenuDefinition(title="EMPTY", exit_flag=0))
        result = run_dosbox(self.folder, ["call @CMENU"], [Keys.ESC, Keys.END_PROGRAM])
        self.assertEqual(result.keys_typed, 1, "Esc ended the menu; nothing else was asked for")
        self.assertIn("Esc Exit to DOS", result.snapshots[0].row_text(STATUS_ROW))
        self.assertIsNone(result.final.find("EMPTY"))


if __name__ == "__main__":
    unittest.main()
