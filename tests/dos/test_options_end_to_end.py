"""The options program's batch files run by DOSBox's command processor:
#OPT.BAT shows what it sets, puts PFIX and EDTR into the DOS environment,
copies the task program and goes back to the utility sub-menu of the built
menu; the cancel batch file starts the menu program.

The Linux programs come from the build tree named by PICKMATE_DOS_BUILD_DIR,
the menu definition from examples/@CMENU.PCL."""

from __future__ import annotations

import os
import shutil
import subprocess
import unittest
from pathlib import Path

from dosbox_harness import SOURCE_ROOT, TASK_PROGRAM_NAME, Keys, find_file, run_dosbox
from menu_fixture import MenuFolderTest

REFUSAL = "You must Set Options from the Utility Sub-Menu First!"


def linux_program(name: str) -> Path:
    build = os.environ.get("PICKMATE_DOS_BUILD_DIR")
    if not build:
        raise unittest.SkipTest("PICKMATE_DOS_BUILD_DIR names no build tree with builder and options")
    path = Path(build) / name / name
    if not path.exists():
        raise unittest.SkipTest(f"not built: {path}")
    return path


def run_linux_program(name: str, folder: Path, keys: str, environment: dict[str, str], status: int = 0) -> str:
    """Runs builder or options in folder with keys on a pipe; returns what it wrote."""
    completed = subprocess.run([str(linux_program(name))], cwd=folder, input=keys.encode("ascii"),
                               env=environment, capture_output=True, timeout=120)
    if completed.returncode != status:
        raise AssertionError(f"{name} exited with {completed.returncode}, not {status}")
    return completed.stdout.decode("utf-8", errors="replace")


def dos_environment(listing: bytes) -> dict[str, str]:
    """The variables of a SET listing."""
    variables = {}
    for line in listing.decode("cp437").splitlines():
        name, equals, value = line.partition("=")
        if equals:
            variables[name] = value
    return variables


class OptionsEndToEndTest(MenuFolderTest):
    """The menu here is built by the real builder from the example definition."""

    def setUp(self):
        super().setUp()
        shutil.copyfile(SOURCE_ROOT / "examples" / "@CMENU.PCL", self.folder / "@CMENU.PCL")
        self.linux_environment = {key: value for key, value in os.environ.items() if key not in ("PFIX", "EDTR")}

    def build(self, pfix: str | None, status: int = 0) -> str:
        environment = dict(self.linux_environment)
        if pfix is not None:
            environment["PFIX"] = pfix
        # Enough Enters for every pause the builder may make.
        return run_linux_program("builder", self.folder, "\r" * 8, environment, status)

    def test_options_file_sets_the_prefix_for_the_builder_and_returns_to_the_utility_menu(self):
        refused = self.build(pfix=None, status=1)
        self.assertIn(REFUSAL, refused)
        self.assertIsNone(find_file(self.folder, "@CMENU.COM"))

        run_linux_program("options", self.folder, "edlin\rc\r", self.linux_environment)
        self.assertEqual(len((self.folder / "#OPT.BAT").read_bytes()), 411)

        # First run: no menu program yet, so #CANCEL only says so; SET shows what #OPT.BAT left behind.
        first = run_dosbox(self.folder, ["call #OPT.BAT", "set > ENV.TXT"], [Keys.SPACE])
        at_pause = first.snapshots[0]
        rows = [at_pause.row_text(row).rstrip() for row in range(25)]
        self.assertEqual(rows[:3], ["╔══════╗", "║ #OPT ║ «═════««« Options File",
                                    "╚══════╝           (Do Not Modify This File)"])
        shown = [row for row in rows[3:] if row]
        self.assertEqual(shown[:4], ["         Prefix Set to : @C", "         Editor Set to : EDLIN",
                                     "         Task Program  : @TASK.COM", "         Cancel Batch  : @CCANCEL.BAT"])
        self.assertIn("key", shown[4].lower(), "the Pause prompt waits below the lines")
        environment = dos_environment(find_file(self.folder, "ENV.TXT").read_bytes())
        self.assertEqual(environment.get("PFIX"), "@C")
        self.assertEqual(environment.get("EDTR"), "EDLIN")
        task_copy = find_file(self.folder, "@TASK.COM")
        self.assertIsNotNone(task_copy)
        self.assertEqual(task_copy.read_bytes(), (self.folder / TASK_PROGRAM_NAME).read_bytes())

        built = self.build(pfix=environment["PFIX"])
        self.assertNotIn(REFUSAL, built)
        self.assertIn("* Completed!", built)
        self.assertIsNotNone(find_file(self.folder, "@CMENU.COM"))

        # Second run: after the Pause, "#CANCEL F10" opens the built menu at its utility sub-menu.
        second = run_dosbox(self.folder, ["call #OPT.BAT"], [Keys.SPACE, Keys.END_PROGRAM])
        self.assertEqual(len(second.snapshots), 2)
        menu = second.snapshots[1]
        self.assertIsNotNone(menu.find("Utilities"), menu.text())
        self.assertIsNotNone(menu.find("Set Options (editor, prefix)"), menu.text())
        self.assertIsNone(menu.find("Word Processing"), "the main menu's choices are not shown")

    def test_cancel_batch_file_starts_the_menu_program(self):
        run_linux_program("options", self.folder, "edlin\rc\r", self.linux_environment)
        self.build(pfix="@C")
        result = run_dosbox(self.folder, ["call @CCANCEL.BAT"], [Keys.END_PROGRAM])
        self.assertEqual(len(result.snapshots), 1, result.final.text())
        menu = result.snapshots[0]
        self.assertIsNotNone(menu.find("Brannock & White Office"), menu.text())
        self.assertIsNotNone(menu.find("Word Processing"), menu.text())
        self.assertIsNone(result.final.find("Illegal command"))


if __name__ == "__main__":
    unittest.main()
