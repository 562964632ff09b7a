"""The bundled example built by the real Linux builder and run in DOSBox:
the menu shows the definition's texts in its colours, a choice runs its
placeholder batch file, and the placeholder brings the menu back.

The builder comes from the build tree named by PICKMATE_DOS_BUILD_DIR, the
definition from examples/@CMENU.PCL."""

from __future__ import annotations

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from dosbox_harness import SOURCE_ROOT, Keys, lay_out_menu_directory, run_dosbox

HEADING_ROW = 4


def builder_program() -> Path:
    build = os.environ.get("PICKMATE_DOS_BUILD_DIR")
    if not build:
        raise unittest.SkipTest("PICKMATE_DOS_BUILD_DIR names no build tree with the builder")
    path = Path(build) / "builder" / "builder"
    if not path.exists():
        raise unittest.SkipTest(f"not built: {path}")
    return path


def heading(screen) -> str:
    return screen.row_text(HEADING_ROW).strip("║ ")


def build_in(folder: Path, definition: bytes) -> str:
    """Lays out a menu directory with the definition and builds it with PFIX=@C."""
    lay_out_menu_directory(folder)
    (folder / "@CMENU.PCL").write_bytes(definition)
    environment = {key: value for key, value in os.environ.items() if key not in ("PFIX", "EDTR")}
    environment["PFIX"] = "@C"
    built = subprocess.run([str(builder_program())], cwd=folder, input=b"\r", env=environment,
                           capture_output=True, timeout=120)
    output = built.stdout.decode("utf-8", errors="replace")
    if built.returncode != 0 or "* Completed!" not in output:
        raise AssertionError(f"the build failed with {built.returncode}:\n{output}")
    return output


class PercentInAChoiceTest(unittest.TestCase):
    """DOS expands %NAME% in a batch line: the placeholder shows the text as written."""

    def test_the_placeholder_shows_percent_signs_as_written(self):
        with tempfile.TemporaryDirectory(prefix="pickmate-percent-") as scratch:
            folder = Path(scratch)
            build_in(folder, b"F02=50% off %PATH% now\r\n")
            self.assertIn(b"Echo \xba F2  \xba  50%% off %%PATH%% now\r\n", (folder / "@C02.BAT").read_bytes())
            result = run_dosbox(folder, ["call @CMENU"], [Keys.F(2), Keys.SPACE, Keys.ESC], finish_at_prompt=True)
            rows = [result.snapshots[1].row_text(row).rstrip() for row in range(25)]
            self.assertEqual(rows[1], "║ F2  ║  50% off %PATH% now", result.snapshots[1].text())


class BuiltExampleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scratch = tempfile.TemporaryDirectory(prefix="pickmate-builder-dos-")
        cls.addClassCleanup(scratch.cleanup)
        cls.folder = Path(scratch.name)
        cls.output = build_in(cls.folder, (SOURCE_ROOT / "examples" / "@CMENU.PCL").read_bytes())

    def test_menu_shows_the_definitions_texts_in_their_colours(self):
        menu = run_dosbox(self.folder, ["call @CMENU"], [Keys.END_PROGRAM]).snapshots[0]
        cases = [
            # (text from @CMENU.PCL, the attribute its line gives)
            ("Brannock & White Office", 0x1F),                      # TITLE/1F
            ("Press F1..F10, or move the block and Enter", 0x1E),  # SUBTL/1E
            ("What would you like to do?", 0x0A),                   # HEAD/0A
            ("Word Processing", 0x4F),                              # under the block: BLOCK/4F
            ("Spreadsheet", 0x07),                                  # TEXT/07
            ("Backup <C:> to floppy | verify", 0x07),
        ]
        for text, attribute in cases:
            with self.subTest(text=text):
                where = menu.find(text)
                self.assertIsNotNone(where, menu.text())
                self.assertEqual(menu.attrs(*where, len(text)), [attribute] * len(text))
        self.assertEqual(menu.attr(0, 0), 0x70, "BORDER/70 colours the frame")
        self.assertIsNone(menu.find("Sales ledger"), "sub-menu choices wait for their sub-menu")

    def test_a_choice_runs_its_placeholder_which_brings_the_menu_back(self):
        cases = [
            # (keys that pick the choice, its key-label line, heading of the menu that comes back)
            ([Keys.F(5)], "║ F5  ║  Backup «C:» to floppy │ verify", "What would you like to do?"),
            ([Keys.F(3), Keys.F(1)], "║ F1  ║  Sales ledger", "Accounts"),
            ([Keys.F(10), Keys.F(10)], "║ F10 ║  DOS prompt", "Utilities"),
        ]
        for choose, label, back_at in cases:
            with self.subTest(label=label):
                # After the pause the menu is left with Esc (EXIT=ON), once more from a sub-menu.
                leave = [Keys.ESC] if back_at == "What would you like to do?" else [Keys.ESC, Keys.ESC]
                result = run_dosbox(self.folder, ["call @CMENU"], [*choose, Keys.SPACE, *leave],
                                    finish_at_prompt=True)
                placeholder = result.snapshots[len(choose)]
                rows = [placeholder.row_text(row).rstrip() for row in range(25)]
                self.assertEqual(rows[1], label, placeholder.text())
                self.assertEqual(rows[5], "   ║ This Option has not been implemented yet. ║")
                back = result.snapshots[len(choose) + 1]
                self.assertEqual(heading(back), back_at, back.text())
                self.assertIsNone(result.final.find("Illegal command"), result.final.text())


if __name__ == "__main__":
    unittest.main()
