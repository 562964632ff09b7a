"""How the built menu answers keys in DOSBox: what it opens, what it leaves
for the command processor, and when it lets the user out."""

import unittest

from dosbox_harness import Keys, run_dosbox
from menu_fixture import MenuFolderTest, sample_definition, BLOCK_ATTR

MAIN_HEADING = "Choose a task with F1 to F10"
DISK_HEADING = "Disk Tools"
UTILITY_HEADING = "Utilities"
HEADING_ROW = 4


def block_label(screen) -> str:
    """The key label under the block."""
    rows = [r for r in range(25) if screen.attr(r, 25) == BLOCK_ATTR]
    return screen.row_text(rows[0])[22:25].strip() if len(rows) == 1 else ""


class MenuKeysTest(MenuFolderTest):
    def run_menu(self, command, keys, exit_flag=255):
        self.build_menu(sample_definition(exit_flag))
        return run_dosbox(self.folder, [command], keys)

    def headings(self, result):
        return [screen.row_text(HEADING_ROW).strip("║ ") for screen in result.snapshots]

    def test_choices_leave_their_batch_name_for_the_command_processor(self):
        cases = [
            # (command, keys, heading before each key, keyboard buffer afterwards)
            ("call @CMENU", [Keys.F(2)], [MAIN_HEADING], "C:@C02.BAT\r"),
            ("call @CMENU", [Keys.DOWN, Keys.ENTER], [MAIN_HEADING] * 2, "C:@C02.BAT\r"),
            ("call @CMENU", [Keys.F(4), Keys.F(5)], [MAIN_HEADING] * 2, "C:@C05.BAT\r"),
            ("call @CMENU", [Keys.F(3), Keys.F(4)], [MAIN_HEADING, DISK_HEADING], "C:@C03@C04.BAT\r"),
            ("call @CMENU", [Keys.F(3), Keys.END, Keys.ENTER], [MAIN_HEADING] + [DISK_HEADING] * 2,
             "C:@C03@C04.BAT\r"),
            ("call @CMENU F10", [Keys.F(2)], [UTILITY_HEADING], "C:@C10@C02.BAT\r"),
        ]
        for command, keys, headings, typed in cases:
            with self.subTest(command=command, keys=keys):
                result = self.run_menu(command, keys)
                self.assertEqual(self.headings(result), headings)
                self.assertEqual(result.final.keyboard_text(), typed)
                self.assertEqual(result.final.keyboard[-1], (13, 0x1C))

    def test_digits_take_their_choice_and_letters_move_the_block(self):
        cases = [
            # (command, keys, heading before each key, block before each key, bells, keyboard buffer)
            ("call @CMENU", Keys.text("2"), [MAIN_HEADING], ["F1"], [0], "C:@C02.BAT\r"),
            ("call @CMENU", [*Keys.text("0"), Keys.END_PROGRAM], [MAIN_HEADING, UTILITY_HEADING], ["F1", "F2"],
             [0, 0], ""),
            ("call @CMENU F03", Keys.text("4"), [DISK_HEADING], ["F1"], [0], "C:@C03@C04.BAT\r"),
            # s and S find Spreadsheet; d Disk Tools; w wraps round to Word Processor.
            ("call @CMENU", [*Keys.text("sdwS"), Keys.END_PROGRAM], [MAIN_HEADING] * 5,
             ["F1", "F2", "F3", "F1", "F2"], [0] * 5, ""),
            # No choice 4 and none that begins with X or Z: a beep each.
            ("call @CMENU", [*Keys.text("4xZ"), Keys.END_PROGRAM], [MAIN_HEADING] * 4, ["F1"] * 4, [0, 1, 2, 3],
             ""),
        ]
        for command, keys, headings, blocks, bells, typed in cases:
            with self.subTest(command=command, keys=keys):
                result = self.run_menu(command, keys)
                self.assertEqual(self.headings(result), headings)
                self.assertEqual([block_label(screen) for screen in result.snapshots], blocks)
                self.assertEqual([screen.bells for screen in result.snapshots], bells)
                self.assertEqual(result.final.keyboard_text(), typed)

    def test_restart_argument_picks_the_first_menu(self):
        cases = [
            ("call @CMENU F03", DISK_HEADING),
            ("call @CMENU f3", DISK_HEADING),
            ("call @CMENU", MAIN_HEADING),
            ("call @CMENU F02", MAIN_HEADING),   # main choice 2 opens no sub-menu
            ("call @CMENU F11", MAIN_HEADING),
            ("call @CMENU X03", MAIN_HEADING),
            ("call @CMENU F033", MAIN_HEADING),
        ]
        for command, heading in cases:
            with self.subTest(command=command):
                result = self.run_menu(command, [Keys.END_PROGRAM])
                self.assertEqual(self.headings(result), [heading])

    def test_escape_goes_back_then_leaves_only_when_allowed(self):
        cases = [
            # (exit flag, keys, heading before each key, still running at the end)
            (255, [Keys.ESC, Keys.ESC], [DISK_HEADING, MAIN_HEADING], False),
            (0, [Keys.ESC, Keys.ESC, Keys.ESC, Keys.END_PROGRAM], [DISK_HEADING] + [MAIN_HEADING] * 3, True),
        ]
        for exit_flag, keys, headings, still_running in cases:
            with self.subTest(exit_flag=exit_flag):
                result = self.run_menu("call @CMENU F03", keys, exit_flag)
                self.assertEqual(self.headings(result), headings)
                self.assertEqual(result.keys_typed, len(keys))
                self.assertEqual(result.final.keyboard, [])
                # Back in the main menu the block stands on the choice that opened the sub-menu.
                main = result.snapshots[1]
                row = main.find("Disk Tools")[0]
                self.assertEqual(main.attr(row, 30), sample_definition().block_attr)
                self.assertEqual("Esc Exit to DOS" in main.row_text(24), not still_running)
                # The screen is cleaned up only when the menu ended by itself.
                self.assertEqual(result.final.find("Word Processor") is not None, still_running)


if __name__ == "__main__":
    unittest.main()
