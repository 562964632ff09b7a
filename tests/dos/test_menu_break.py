"""Ctrl-Break, Ctrl-C, critical errors and an old DOS, as the built menu
meets them in DOSBox: Ctrl-Break comes the way the BIOS gives it, and
KEYFEED plays the parts of DOS that DOSBox leaves out (the break check
before a DOS call, a drive that is not ready, another version)."""

import unittest

from dosbox_harness import Keys, find_file, run_dosbox
from menu_fixture import MenuFolderTest, sample_definition

MAIN_HEADING = "Choose a task with F1 to F10"
DISK_HEADING = "Disk Tools"
STATUS_ROW = 24
BREAK_FLAG = 0x80


def headings(result):
    return [screen.row_text(4).strip("║ ") for screen in result.snapshots]


class BreakTest(MenuFolderTest):
    def test_ctrl_break_and_ctrl_c_are_esc_and_a_locked_main_menu_ignores_them(self):
        cases = [
            # (exit flag, command, keys, headings before each key, bells, left the menu);
            # Ctrl-Break takes no snapshot of its own.
            (255, "call @CMENU F03", [Keys.CTRL_BREAK, Keys.END_PROGRAM], [MAIN_HEADING], 0, False),
            (255, "call @CMENU F03", [Keys.CTRL_C, Keys.END_PROGRAM], [DISK_HEADING, MAIN_HEADING], 0, False),
            (255, "call @CMENU", [Keys.CTRL_BREAK], [], 0, True),
            (0, "call @CMENU", [Keys.CTRL_BREAK, Keys.CTRL_C, Keys.END_PROGRAM], [MAIN_HEADING] * 2, 0, False),
        ]
        for exit_flag, command, keys, expected, bells, left in cases:
            with self.subTest(exit_flag=exit_flag, command=command, keys=keys):
                self.build_menu(sample_definition(exit_flag))
                result = run_dosbox(self.folder, [command], keys)
                self.assertEqual(headings(result), expected)
                self.assertEqual(result.keys_typed, len(keys))
                self.assertEqual(result.final.bells, bells)
                self.assertEqual(result.final.find("Word Processor") is None, left, result.final.text())

    def test_dos_does_not_hear_of_a_ctrl_break_in_the_menu(self):
        # Were DOS told, its check before the menu's next call would end the
        # menu through INT 23h; instead the choice after it runs.
        self.build_menu(sample_definition())
        result = run_dosbox(self.folder, ["call @CMENU F03"], [Keys.CTRL_BREAK, Keys.F(2)])
        self.assertTrue(result.snapshots[0].break_flag & BREAK_FLAG, "the BIOS way")
        self.assertEqual(headings(result), [MAIN_HEADING])
        self.assertEqual(result.final.keyboard_text(), "C:@C02.BAT\r")

    def test_a_ctrl_c_that_dos_finds_is_esc_too(self):
        self.build_menu(sample_definition())
        find_file(self.folder, "@C03@C01.BAT").unlink()
        # DOS finds it at the menu's look for the batch file and calls INT 23h.
        result = run_dosbox(self.folder, ["call @CMENU F03"], [Keys.DOS_CTRL_C, Keys.F(1), Keys.END_PROGRAM])
        # Not ended through INT 23h: it went back to the main menu and waited.
        self.assertEqual(headings(result), [DISK_HEADING, MAIN_HEADING])

    def test_the_vectors_are_given_back(self):
        self.build_menu(sample_definition())
        without = run_dosbox(self.folder, [], []).final.vectors
        after = run_dosbox(self.folder, ["call @CMENU"], [Keys.ESC]).final.vectors
        menu = run_dosbox(self.folder, ["call @CMENU"], [Keys.END_PROGRAM]).snapshots[0].vectors
        self.assertEqual(after, without)
        self.assertTrue(all(held != given for held, given in zip(menu, without)), "the menu held all three")


class CriticalErrorTest(MenuFolderTest):
    def test_a_drive_not_ready_fails_the_look_and_the_status_line_names_the_file(self):
        self.build_menu(sample_definition())
        result = run_dosbox(self.folder, ["call @CMENU"], [Keys.F(2), Keys.DOWN, Keys.END_PROGRAM],
                            drive_not_ready=True)
        before, failed, after = result.snapshots
        self.assertEqual(failed.row_text(STATUS_ROW)[:25], " Cannot read C:\\@C02.BAT ")
        self.assertIsNone(failed.find("Abort, Retry, Fail?"))
        self.assertIsNotNone(failed.find("Word Processor"))
        self.assertEqual(failed.keyboard, [])
        self.assertIn(" F1-F10 Choose", after.row_text(STATUS_ROW))


class DosVersionTest(MenuFolderTest):
    def test_dos_before_3_30_is_told_and_the_menu_ends(self):
        self.build_menu(sample_definition())
        result = run_dosbox(self.folder, ["call @CMENU"], [Keys.END_PROGRAM], dos_version_320=True)
        self.assertEqual(result.snapshots, [])
        self.assertIsNotNone(result.final.find("This menu needs DOS 3.3 or later."), result.final.text())
        self.assertIsNone(result.final.find("Word Processor"))
        self.assertEqual(result.final.keyboard, [])


if __name__ == "__main__":
    unittest.main()
