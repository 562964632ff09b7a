"""What the built menu does while it waits: the mouse, the screen blanker,
the clock, the beep on a key that does nothing, and the block coming back
on the last choice when a batch file calls the menu back."""

import unittest

from dosbox_harness import Keys, find_file, run_dosbox
from menu_fixture import MenuFolderTest, sample_definition, BLOCK_ATTR

STATUS_ROW = 24
ROW_OF = {1: 12, 2: 13, 3: 14, 5: 15, 10: 16}
BLOCK_COLUMN = 25              # inside the block, columns 20..60
MAIN_HEADING = "Choose a task with F1 to F10"
TICKS_PER_MINUTE = 1093


def block_label(screen) -> str:
    """The key label under the block, or "" when no row carries it."""
    rows = [r for r in range(25) if screen.attr(r, BLOCK_COLUMN) == BLOCK_ATTR]
    return screen.row_text(rows[0])[22:25].strip() if len(rows) == 1 else ""


def heading(screen) -> str:
    return screen.row_text(4).strip("║ ")


class MouseTest(MenuFolderTest):
    def setUp(self):
        super().setUp()
        self.build_menu(sample_definition())

    def test_hover_moves_the_block_left_click_runs_right_click_is_esc(self):
        cases = [
            # (command, script, block label before the last key, keyboard buffer at the end)
            ("call @CMENU", [*Keys.mouse(ROW_OF[5], 40), Keys.END_PROGRAM], "F5", ""),
            ("call @CMENU", [*Keys.mouse(ROW_OF[3], 40), *Keys.mouse(ROW_OF[3], 70), Keys.END_PROGRAM], "F3", ""),
            ("call @CMENU", [*Keys.mouse(ROW_OF[2], 10), Keys.END_PROGRAM], "F1", ""),
            ("call @CMENU", [*Keys.mouse(ROW_OF[5], 30), *Keys.mouse(ROW_OF[5], 30, Keys.MOUSE_LEFT)], None,
             "C:@C05.BAT\r"),
        ]
        for command, script, label, typed in cases:
            with self.subTest(script=script):
                result = run_dosbox(self.folder, [command], script, mouse=True)
                if label is not None:
                    self.assertEqual(block_label(result.snapshots[-1]), label)
                self.assertEqual(result.final.keyboard_text(), typed)

    def test_right_click_goes_back_and_leaves_like_esc(self):
        right, release = Keys.mouse(5, 5, Keys.MOUSE_RIGHT), Keys.mouse(5, 5)
        script = [*right, *release, Keys.DOWN, *right, Keys.END_PROGRAM]
        result = run_dosbox(self.folder, ["call @CMENU F03"], script, mouse=True)
        # The first right click took the sub-menu back to the main menu, block on its opener.
        main = result.snapshots[0]
        self.assertEqual(heading(main), MAIN_HEADING)
        self.assertEqual(block_label(main), "F3")
        # The second left the menu, which cleaned up the screen.
        self.assertEqual(len(result.snapshots), 1)
        self.assertIsNone(result.final.find(MAIN_HEADING))
        self.assertEqual(result.final.keyboard, [])

    def test_the_driver_gets_the_software_reset_and_the_full_one_only_when_it_does_not_know_it(self):
        for old_mouse, resets in ((False, (1, 0)), (True, (1, 1))):
            with self.subTest(old_mouse=old_mouse):
                result = run_dosbox(self.folder, ["call @CMENU"], [Keys.END_PROGRAM], mouse=True, old_mouse=old_mouse)
                screen = result.snapshots[0]
                self.assertEqual((screen.mouse_soft_resets, screen.mouse_resets), resets)

    def test_a_click_quicker_than_the_polls_still_runs_its_choice(self):
        result = run_dosbox(self.folder, ["call @CMENU"], [*Keys.click(ROW_OF[5], 30), Keys.END_PROGRAM], mouse=True)
        self.assertEqual(result.final.keyboard_text(), "C:@C05.BAT\r")

    def test_without_a_driver_the_keys_still_work(self):
        result = run_dosbox(self.folder, ["call @CMENU"], [Keys.DOWN, Keys.ENTER], mouse=False)
        self.assertEqual(result.final.keyboard_text(), "C:@C02.BAT\r")


class BlankerAndClockTest(MenuFolderTest):
    def setUp(self):
        super().setUp()
        self.build_menu(sample_definition())

    def test_the_screen_goes_dark_after_five_idle_minutes_and_the_waking_key_is_no_choice(self):
        script = [Keys.DOWN, *Keys.advance_ticks(4 * TICKS_PER_MINUTE), Keys.DOWN,
                  *Keys.advance_ticks(5 * TICKS_PER_MINUTE + 20), Keys.F(1), Keys.END_PROGRAM]
        result = run_dosbox(self.folder, ["call @CMENU"], script)
        first, after_four_minutes, dark, back = result.snapshots
        self.assertEqual(block_label(after_four_minutes), "F2")
        self.assertEqual(dark.attrs_used(), {0x00})
        self.assertEqual(dark.text().strip(), "")
        self.assertTrue(dark.cursor_hidden)
        # F1 only woke it: the block is where it was and nothing was typed.
        self.assertEqual(block_label(back), "F3")
        self.assertEqual(heading(back), MAIN_HEADING)
        self.assertEqual(result.final.keyboard, [])

    def test_mouse_movement_wakes_the_screen_without_moving_the_block(self):
        script = [*Keys.advance_ticks(6 * TICKS_PER_MINUTE), Keys.END_PROGRAM]
        dark = run_dosbox(self.folder, ["call @CMENU"], script, mouse=True).snapshots[0]
        self.assertEqual(dark.attrs_used(), {0x00})
        script = [*Keys.advance_ticks(6 * TICKS_PER_MINUTE), *Keys.mouse(ROW_OF[5], 30), Keys.END_PROGRAM]
        back = run_dosbox(self.folder, ["call @CMENU"], script, mouse=True).snapshots[0]
        self.assertEqual(block_label(back), "F1")

    def test_the_clock_shows_the_dos_time_and_keeps_up(self):
        # An hour without a key darkens the screen; the key that wakes it shows the clock.
        script = [Keys.DOWN, *Keys.advance_ticks(61 * TICKS_PER_MINUTE), Keys.DOWN, Keys.END_PROGRAM]
        result = run_dosbox(self.folder, ["call @CMENU", "t:\\dostime >TIME.TXT"], script)
        first, dark, later = result.snapshots
        self.assertEqual(dark.attrs_used(), {0x00})
        shown = [screen.row_text(STATUS_ROW)[74:79] for screen in (first, later)]
        minutes = [int(text[:2]) * 60 + int(text[3:]) for text in shown]
        self.assertEqual(first.attrs(STATUS_ROW, 74, 5), [first.attr(STATUS_ROW, 0)] * 5)
        # 61 minutes on: the clock follows while the menu waits. DOSBox's own
        # clock runs on meanwhile, so a real minute may turn between the two.
        self.assertIn((minutes[1] - minutes[0]) % 1440, (61, 62), shown)
        dos = find_file(self.folder, "TIME.TXT").read_text().strip()
        dos_minutes = int(dos[:2]) * 60 + int(dos[3:])
        self.assertIn((dos_minutes - minutes[1]) % 1440, (0, 1), f"menu {shown[1]}, DOS {dos}")


class BeepTest(MenuFolderTest):
    def test_a_key_that_does_nothing_beeps(self):
        self.build_menu(sample_definition(exit_flag=0))
        script = [Keys.UP, Keys.F(4), Keys.SPACE, Keys.ESC, Keys.DOWN, Keys.F(3), Keys.END_PROGRAM]
        result = run_dosbox(self.folder, ["call @CMENU"], script)
        # Bells rung before each key: Up at the top, F4 undefined, Space and the
        # locked Esc ring; Down and F3 (opens its sub-menu) do something.
        self.assertEqual([s.bells for s in result.snapshots], [0, 1, 2, 3, 4, 4, 4])


class LastChoiceTest(MenuFolderTest):
    def test_the_block_comes_back_on_the_choice_that_ran(self):
        self.build_menu(sample_definition())
        cases = [
            # (keys that run a choice, heading and block when the menu is called back)
            ([Keys.DOWN, Keys.ENTER], MAIN_HEADING, "F2"),
            ([Keys.F(5)], MAIN_HEADING, "F5"),
            ([Keys.F(3), Keys.F(4)], "Disk Tools", "F4"),
        ]
        for keys, back_heading, label in cases:
            with self.subTest(keys=keys):
                # The placeholder pauses for a key, then calls the menu back.
                result = run_dosbox(self.folder, ["call @CMENU"], [*keys, Keys.SPACE, Keys.END_PROGRAM],
                                    finish_at_prompt=True)
                back = result.snapshots[len(keys) + 1]
                self.assertEqual(heading(back), back_heading, back.text())
                self.assertEqual(block_label(back), label)

    def test_a_menu_with_the_same_letter_in_another_folder_does_not_take_the_record(self):
        self.build_menu(sample_definition(), folder=self.folder / "A")
        self.build_menu(sample_definition(), folder=self.folder / "B")
        keys = [Keys.F(5), Keys.SPACE, Keys.ESC, *Keys.text("call C:\\B\\@CMENU\r"), Keys.END_PROGRAM]
        result = run_dosbox(self.folder, ["call C:\\A\\@CMENU"], keys, finish_at_prompt=True)
        self.assertEqual(block_label(result.snapshots[2]), "F5", "A's own record")
        b_menu = result.snapshots[keys.index(Keys.END_PROGRAM)]
        self.assertIsNotNone(b_menu.find(MAIN_HEADING), b_menu.text())
        self.assertEqual(block_label(b_menu), "F1")

    def test_another_menu_systems_record_at_40f0_is_not_taken_for_ours(self):
        self.build_menu(sample_definition())
        self.build_menu(sample_definition(), prefix="@D")
        # Menu system @D runs its choice 5 and is left; then @C starts at the prompt.
        keys = [Keys.F(5), Keys.SPACE, Keys.ESC, *Keys.text("call @CMENU\r"), Keys.END_PROGRAM]
        result = run_dosbox(self.folder, ["call @DMENU"], keys, finish_at_prompt=True)
        d_back = result.snapshots[2]
        self.assertEqual(block_label(d_back), "F5")
        c_menu = result.snapshots[keys.index(Keys.END_PROGRAM)]
        self.assertIsNotNone(c_menu.find(MAIN_HEADING), c_menu.text())
        self.assertEqual(c_menu.application_area, d_back.application_area, "the record stayed there")
        self.assertEqual(block_label(c_menu), "F1")


if __name__ == "__main__":
    unittest.main()
