"""The batch files around the menu, run by DOSBox's command processor: an
item placeholder, the options batch file and #CANCEL bring the user back
into the menu."""

import unittest

from batch_files import item_batch_file, options_batch_file
from dosbox_harness import TASK_PROGRAM_NAME, Keys, run_dosbox, find_file
from menu_fixture import MenuFolderTest, sample_definition

HEADING_ROW = 4


def heading(screen):
    return screen.row_text(HEADING_ROW).strip("║ ")


class PlaceholderTest(MenuFolderTest):
    def run_placeholder(self):
        self.build_menu(sample_definition())
        (self.folder / "@C03@C04.BAT").write_bytes(item_batch_file("@C", 3, 4, "Restore <A:>"))
        return run_dosbox(self.folder, ["call @C03@C04.BAT"], [Keys.SPACE, Keys.END_PROGRAM])

    def test_placeholder_shows_its_box_and_notice_and_pauses(self):
        pause = self.run_placeholder().snapshots[0]
        rows = [pause.row_text(r).rstrip() for r in range(25)]
        shown = [r for r in rows if r]
        self.assertEqual(shown[:6], [
            "╔═════╗",
            "║ F4  ║  Restore «A:»",
            "╚═════╝",
            "   ╔" + "═" * 43 + "╗",
            "   ║ This Option has not been implemented yet. ║",
            "   ╚" + "═" * 43 + "╝",
        ])
        # The snapshot is taken at the key wait: the pause prompt is the last thing written.
        self.assertIn("Press any key", shown[-1])

    def test_placeholder_calls_the_menu_back_at_its_sub_menu(self):
        result = self.run_placeholder()
        self.assertEqual(len(result.snapshots), 2)
        self.assertEqual(heading(result.snapshots[1]), "Disk Tools")


class CancelTest(MenuFolderTest):
    def test_cancel_starts_the_menu_named_by_pfix_at_the_sub_menu_given(self):
        self.build_menu(sample_definition())
        cases = [
            # (lines before it, argument, what shows: heading of the menu or a message)
            (["set PFIX=@C"], "F10", "Utilities"),
            (["set PFIX=@C"], "F03", "Disk Tools"),
            (["set PFIX=@C"], "", "Choose a task with F1 to F10"),
            (["set PFIX="], "F10", "PFIX is not set: run #OPT.BAT to choose the menu system."),
            (["set PFIX=@D"], "F10", "@DMENU.COM is missing: run the builder to make it."),
        ]
        for lines, argument, shown in cases:
            with self.subTest(lines=lines, argument=argument):
                result = run_dosbox(self.folder, [*lines, f"call #CANCEL {argument}"], [Keys.END_PROGRAM])
                if result.snapshots:
                    self.assertEqual(heading(result.snapshots[0]), shown)
                else:
                    self.assertIsNotNone(result.final.find(shown), result.final.text())

    def test_options_batch_file_copies_the_task_program_and_opens_the_utility_menu(self):
        self.build_menu(sample_definition())
        (self.folder / "#OPT.BAT").write_bytes(options_batch_file("C", "EDLIN"))
        result = run_dosbox(self.folder, ["call #OPT.BAT"], [Keys.SPACE, Keys.END_PROGRAM])
        self.assertEqual(len(result.snapshots), 2)
        self.assertIsNotNone(result.snapshots[0].find("Prefix Set to : @C"))
        self.assertEqual(heading(result.snapshots[1]), "Utilities")
        copied = find_file(self.folder, "@TASK.COM")
        self.assertIsNotNone(copied)
        self.assertEqual(copied.read_bytes(), (self.folder / TASK_PROGRAM_NAME).read_bytes())


if __name__ == "__main__":
    unittest.main()
