"""@TASK, the question program for item batch files, in DOSBox: the keys it
accepts and the ERRORLEVEL a batch file branches on, Esc, Ctrl-Break and
Ctrl-C included."""

import unittest

from dosbox_harness import TASK_PROGRAM_NAME, Keys, run_dosbox, find_file, read_snapshot_file
from menu_fixture import MenuFolderTest

LEVELS = [*range(11), 255]


def level_lines(case: int) -> list[str]:
    """Batch lines that write "case:level" for every level @TASK can end with."""
    lines = [f"If Errorlevel {n} If Not Errorlevel {n + 1} Echo {case}:{n}>>LEVELS.TXT" for n in LEVELS[:-1]]
    return lines + [f"If Errorlevel 255 Echo {case}:255>>LEVELS.TXT"]


class TaskProgramTest(MenuFolderTest):
    def test_each_answer_key_and_each_way_out_gives_its_errorlevel(self):
        cases = [
            # (arguments, keys, level, line the question leaves on the screen)
            ("YN Copy the files?", Keys.text("y"), 1, "Copy the files? [Y,N] Y"),
            ("YN Copy the files?", Keys.text("N"), 2, "Copy the files? [Y,N] N"),
            ("ABC", Keys.text("xc"), 3, "[A,B,C] C"),
            ("ABCDEFGHI", Keys.text("i"), 9, "[A,B,C,D,E,F,G,H,I] I"),
            # Backing out is one more than the last key, whatever the number of keys.
            ("YN Copy the files?", [Keys.ESC], 3, "Copy the files? [Y,N]"),
            ("YN Copy the files?", [Keys.CTRL_BREAK], 3, "Copy the files? [Y,N]"),
            ("YN Copy the files?", [Keys.CTRL_C], 3, "Copy the files? [Y,N]"),
            ("Y Go on?", Keys.text("n") + [Keys.ESC], 2, "Go on? [Y]"),
            ("ABCDEFGHI", [Keys.CTRL_BREAK], 10, "[A,B,C,D,E,F,G,H,I]"),
            ("", [], 255, "Usage: @TASK keys question"),
            ("ABCDEFGHIJ Ten keys?", [], 255, "Too many answer keys: 9 is the most."),
        ]
        lines = ["@Echo Off"]
        keys = []
        for number, (arguments, case_keys, _, _) in enumerate(cases):
            lines += ["Cls", f"#TASK {arguments}", *level_lines(number), f"t:\\snapout SHOT{number}.BIN"]
            keys += case_keys
        result = run_dosbox(self.folder, lines, keys)
        self.assertFalse(result.timed_out, result.final.text())
        levels = find_file(self.folder, "LEVELS.TXT").read_text().split()
        self.assertEqual(levels, [f"{n}:{level}" for n, (_, _, level, _) in enumerate(cases)])
        for number, (arguments, _, _, shown) in enumerate(cases):
            with self.subTest(arguments=arguments):
                screen = read_snapshot_file(find_file(self.folder, f"SHOT{number}.BIN").read_bytes()).final
                self.assertIsNotNone(screen.find(shown), screen.text())
                self.assertEqual(screen.keyboard, [], "every key it was given is taken")

    def test_a_batch_file_calls_it_as_the_readme_shows(self):
        # The README's lines in a batch file of the user's, echo off as usual:
        # only Y runs the guarded copy, whichever way the user says no.
        (self.folder / "@TASK.COM").write_bytes((self.folder / TASK_PROGRAM_NAME).read_bytes())
        (self.folder / "REPORTS.BAT").write_bytes(
            b"@Echo Off\r\nCall @TASK YN Copy the reports?\r\nIf Errorlevel 2 Goto Skip\r\n"
            b"Echo copied>>DONE.TXT\r\n:Skip\r\nEcho asked>>DONE.TXT\r\n")
        cases = [(Keys.text("n"), "N", ["asked"]), (Keys.text("y"), "Y", ["copied", "asked"]),
                 ([Keys.ESC], "", ["asked"]), ([Keys.CTRL_BREAK], "", ["asked"])]
        for keys, echo, done in cases:
            with self.subTest(keys=keys):
                stale = find_file(self.folder, "DONE.TXT")
                if stale:
                    stale.unlink()
                result = run_dosbox(self.folder, ["call REPORTS"], keys)
                self.assertEqual(find_file(self.folder, "DONE.TXT").read_text().split(), done)
                self.assertIsNotNone(result.final.find(f"Copy the reports? [Y,N] {echo}".rstrip()))
                self.assertIsNone(result.final.find("Illegal command"))


if __name__ == "__main__":
    unittest.main()
