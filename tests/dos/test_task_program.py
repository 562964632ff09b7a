"""@TASK, the question program for item batch files, in DOSBox: the keys it
accepts and the ERRORLEVEL a batch file branches on."""

import unittest

from dosbox_harness import Keys, run_dosbox, find_file, read_snapshot_file
from menu_fixture import MenuFolderTest


def level_lines(case: int) -> list[str]:
    """Batch lines that write "case:level" for the levels @TASK can end with."""
    lines = [f"If Errorlevel {n} If Not Errorlevel {n + 1} Echo {case}:{n}>>LEVELS.TXT" for n in (0, 1, 2, 3)]
    return lines + [f"If Errorlevel 255 Echo {case}:255>>LEVELS.TXT"]


class TaskProgramTest(MenuFolderTest):
    def test_answer_keys_give_their_position_as_errorlevel(self):
        cases = [
            # (arguments, keys, level, line the question leaves on the screen)
            ("YN Copy the files?", Keys.text("y"), 1, "Copy the files? [Y,N] Y"),
            ("YN Copy the files?", Keys.text("N"), 2, "Copy the files? [Y,N] N"),
            ("ABC", Keys.text("xc"), 3, "[A,B,C] C"),
            ("YN Copy the files?", [Keys.ESC], 0, "Copy the files? [Y,N]"),
            ("", [], 255, "Usage: @TASK keys question"),
        ]
        lines = []
        keys = []
        for number, (arguments, case_keys, _, _) in enumerate(cases):
            lines += ["Cls", f"#TASK {arguments}", *level_lines(number), f"t:\\snapout SHOT{number}.BIN"]
            keys += case_keys
        result = run_dosbox(self.folder, lines, keys)
        self.assertEqual(result.keys_typed, len(keys))
        levels = find_file(self.folder, "LEVELS.TXT").read_text().split()
        self.assertEqual(levels, [f"{n}:{level}" for n, (_, _, level, _) in enumerate(cases)])
        for number, (arguments, _, _, shown) in enumerate(cases):
            with self.subTest(arguments=arguments):
                screen = read_snapshot_file(find_file(self.folder, f"SHOT{number}.BIN").read_bytes()).final
                self.assertIsNotNone(screen.find(shown), screen.text())


if __name__ == "__main__":
    unittest.main()
