"""pickmate shot against DOSBox: the example menu in the emulated PC shows
the same 4,000 bytes of video memory as in a real DOS, the clock's cells
aside, for the main menu, a sub-menu, a Hercules card and a missing batch
file.

pickmate and the builder come from the build tree named by
PICKMATE_DOS_BUILD_DIR."""

from __future__ import annotations

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

import test_builder_end_to_end as built_example
from dosbox_harness import SOURCE_ROOT, Keys, find_file, run_dosbox

SCREEN_BYTES = 80 * 25 * 2
CLOCK_CELLS = range(24 * 80 + 74, 24 * 80 + 79)


def pickmate_program() -> Path:
    build = os.environ.get("PICKMATE_DOS_BUILD_DIR")
    if not build:
        raise unittest.SkipTest("PICKMATE_DOS_BUILD_DIR names no build tree with pickmate")
    return Path(build) / "pickmate" / "pickmate"


def differing_cells(ours: bytes, dosbox: bytes) -> list[tuple[int, int, str]]:
    """(row, column, what) of every cell that differs, the clock's aside."""
    found = []
    for cell in range(SCREEN_BYTES // 2):
        if cell in CLOCK_CELLS:
            continue
        a, b = ours[2 * cell:2 * cell + 2], dosbox[2 * cell:2 * cell + 2]
        if a != b:
            found.append((cell // 80, cell % 80, f"{a.hex()} here, {b.hex()} in DOSBox"))
    return found


# name, keys for shot, the same keys for DOSBox, whether on Hercules, the batch file to remove
SCENARIOS = [
    ("example main menu", "", [], False, None),
    ("sub-menu with the block moved", "F3 Down", [Keys.F(3), Keys.DOWN], False, None),
    ("Hercules card", "Down", [Keys.DOWN], True, None),
    ("missing batch file", "F2", [Keys.F(2)], False, "@C02.BAT"),
]


class ShotMatchesDosboxTest(unittest.TestCase):
    def test_every_scenario_shows_the_same_cells(self):
        definition = (SOURCE_ROOT / "examples" / "@CMENU.PCL").read_bytes()
        for name, shot_keys, dosbox_keys, hercules, removed in SCENARIOS:
            with self.subTest(scenario=name), tempfile.TemporaryDirectory(prefix="pickmate-shot-") as scratch:
                folder = Path(scratch)
                built_example.build_in(folder, definition)
                if removed:
                    find_file(folder, removed).unlink()
                shot = subprocess.run(
                    [str(pickmate_program()), "shot", "C", "--keys", shot_keys, *(["--mono"] if hercules else []),
                     "-o", "screen.bin"],
                    cwd=folder, capture_output=True, timeout=30,
                    env={k: v for k, v in os.environ.items() if k != "PFIX"})
                self.assertEqual(shot.returncode, 0, shot.stderr.decode(errors="replace"))
                ours = (folder / "screen.bin").read_bytes()
                options = {"machine": "hercules"} if hercules else {}
                result = run_dosbox(folder, ["call @CMENU"], [*dosbox_keys, Keys.END_PROGRAM], **options)
                self.assertEqual(len(result.snapshots), len(dosbox_keys) + 1, result.output)
                dosbox = result.snapshots[len(dosbox_keys)].cells[:SCREEN_BYTES]
                self.assertEqual(differing_cells(ours, dosbox), [], result.snapshots[-1].text())


if __name__ == "__main__":
    unittest.main()
