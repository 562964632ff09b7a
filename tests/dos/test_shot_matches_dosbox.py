"""pickmate shot against DOSBox: the menu in the emulated PC shows the same
4,000 bytes of video memory as in a real DOS, the clock's cells aside, for
every scenario of the DOS tests that shot's options can give: the example,
menus of their own (every menu full, Esc locked, bright backgrounds), keys
that move, choose, open and leave sub-menus, a menu started on a sub-menu,
missing batch files, a Hercules card and the unbuilt template.

The scenarios share a few DOSBox runs, as many as KEYFEED's snapshots
need, for each video card: each menu system
lies in its own folder of drive C:, so that one's last choice is no other's,
and each run ends its menu with Keys.END_PROGRAM before the next starts.

pickmate and the builder come from the build tree named by
PICKMATE_DOS_BUILD_DIR."""

from __future__ import annotations

import os
import shutil
import subprocess
import tempfile
import unittest
from dataclasses import dataclass
from pathlib import Path

import test_builder_end_to_end as built_example
from dosbox_harness import (SOURCE_ROOT, TEMPLATE_NAME, Keys, find_file, lay_out_menu_directory, read_snapshot_file,
                            run_dosbox)
from menu_fixture import placeholders, sample_definition
from menu_patch import MenuDefinition, patch_menu_program

SCREEN_BYTES = 80 * 25 * 2
CLOCK_CELLS = range(24 * 80 + 74, 24 * 80 + 79)
TEMPLATE_SNAPSHOT = "TEMPLATE.SNP"
SNAPSHOTS_PER_RUN = 40  # what KEYFEED.COM keeps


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


def full_definition() -> MenuDefinition:
    """Ten choices in every menu, long texts and headings, so every row is drawn."""
    d = MenuDefinition(title="EVERY MENU FULL " + "T" * 32, subtitle="S" * 48, exit_flag=255)
    for menu in range(11):
        d.set_heading(menu, f"Heading of menu {menu} ".ljust(70, "h"), 0x0A + menu % 5)
        for choice in range(1, 11):
            d.define_choice(menu, choice, f"Menu {menu} choice {choice} ".ljust(30, "x"))
    return d


def bright_definition() -> MenuDefinition:
    """Attributes with bit 7 set: bright backgrounds, as the menu turns blinking off."""
    d = sample_definition()
    d.title_attr, d.subtitle_attr, d.text_attr, d.border_attr, d.block_attr = 0x9F, 0xE1, 0xF4, 0xCE, 0x8B
    d.head_attrs[0] = 0xB0
    return d


@dataclass
class MenuFolder:
    """A menu system in a folder of drive C:; missing names batch files it lacks."""

    name: str
    definition: MenuDefinition | None = None   # None: the example built by the builder
    missing: tuple[str, ...] = ()
    template: bool = False                     # @CMENU.COM is the unbuilt template
    # The menu names a missing file with its own folder, which for shot is C:\
    # itself: in DOSBox such a folder is drive C: of a run of its own.
    drive_c: bool = False


FOLDERS = [
    MenuFolder("EXAMPLE"),
    MenuFolder("NOFILE", missing=("@C02.BAT", "@C03@C02.BAT"), drive_c=True),
    MenuFolder("SAMPLE", sample_definition()),
    MenuFolder("LOCKED", sample_definition(exit_flag=0)),
    MenuFolder("FULL", full_definition()),
    MenuFolder("BRIGHT", bright_definition()),
    MenuFolder("TEMPLATE", template=True),
]

FOLDER_OF = {menu.name: menu for menu in FOLDERS}


@dataclass
class Scenario:
    name: str
    folder: str
    keys: str = ""              # in shot's notation
    dosbox_keys: tuple[int, ...] = ()
    tail: str = ""              # after the menu's name on its command line
    hercules: bool = False


SCENARIOS = [
    Scenario("example main menu", "EXAMPLE"),
    Scenario("example sub-menu with the block moved", "EXAMPLE", "F3 Down", (Keys.F(3), Keys.DOWN)),
    Scenario("example missing batch file", "NOFILE", "F2", (Keys.F(2),)),
    Scenario("example on a Hercules card", "EXAMPLE", "Down", (Keys.DOWN,), hercules=True),
    Scenario("sub-menu on a Hercules card", "SAMPLE", "F3 End", (Keys.F(3), Keys.END), hercules=True),
    Scenario("Home, End, Up and Down", "SAMPLE", "Down Down Up End Down Home Up End",
             (Keys.DOWN, Keys.DOWN, Keys.UP, Keys.END, Keys.DOWN, Keys.HOME, Keys.UP, Keys.END)),
    Scenario("letters move the block", "SAMPLE", "s d w S", tuple(Keys.text("sdwS"))),
    Scenario("a letter and a digit with no choice beep", "SAMPLE", "x 4", tuple(Keys.text("x4"))),
    Scenario("digit 0 opens sub-menu 10", "SAMPLE", "0", tuple(Keys.text("0"))),
    Scenario("F-key into a sub-menu and back with Esc", "SAMPLE", "F3 Down Esc", (Keys.F(3), Keys.DOWN, Keys.ESC)),
    Scenario("started on a sub-menu", "SAMPLE", tail="F03"),
    Scenario("started on sub-menu 10, Esc back", "SAMPLE", "Esc", (Keys.ESC,), tail="F10"),
    Scenario("a start argument that names no sub-menu", "SAMPLE", tail="F02"),
    Scenario("Esc locked: the main menu stays", "LOCKED", "F3 Esc Esc", (Keys.F(3), Keys.ESC, Keys.ESC)),
    Scenario("every menu full", "FULL", "End Up", (Keys.END, Keys.UP)),
    Scenario("a full sub-menu", "FULL", "F7 End", (Keys.F(7), Keys.END)),
    Scenario("bright backgrounds", "BRIGHT", "Down", (Keys.DOWN,)),
    Scenario("bright backgrounds in a sub-menu", "BRIGHT", "F3", (Keys.F(3),)),
    Scenario("missing batch file in a sub-menu", "NOFILE", "F3 F2", (Keys.F(3), Keys.F(2))),
]


def lay_out(folder: Path, menu: MenuFolder) -> None:
    if menu.definition is None and not menu.template:
        built_example.build_in(folder, (SOURCE_ROOT / "examples" / "@CMENU.PCL").read_bytes())
    else:
        lay_out_menu_directory(folder)
        template = (folder / TEMPLATE_NAME).read_bytes()
        if menu.template:
            (folder / "@CMENU.COM").write_bytes(template)
        else:
            (folder / "@CMENU.COM").write_bytes(patch_menu_program(template, menu.definition, "@C"))
            for name, data in placeholders(menu.definition, "@C").items():
                (folder / name).write_bytes(data)
    for name in menu.missing:
        find_file(folder, name).unlink()


def shot(folder: Path, keys: str, tail: str, hercules: bool) -> bytes:
    command = [str(pickmate_program()), "shot", "C", "--keys", keys, "-o", "screen.bin"]
    command += ["--mono"] if hercules else []
    command += ["--tail", tail] if tail else []
    run = subprocess.run(command, cwd=folder, capture_output=True, timeout=120,
                         env={k: v for k, v in os.environ.items() if k != "PFIX"})
    if run.returncode != 0:
        raise AssertionError(f"shot failed with {run.returncode}: {run.stderr.decode(errors='replace')}")
    screen = (folder / "screen.bin").read_bytes()
    (folder / "screen.bin").unlink()
    return screen


def dosbox_runs(scenarios: list[Scenario]) -> list[tuple[str, list[Scenario]]]:
    """The scenarios in as few DOSBox runs as the snapshots allow (a key wait
    each key, and one at the end), each with the folder that is its drive C:
    ("" for the scratch folder that holds them all)."""
    runs = []
    for scenario in scenarios:
        drive_c = scenario.folder if FOLDER_OF[scenario.folder].drive_c else ""
        mine = [run for run in runs if run[0] == drive_c]
        count = len(scenario.dosbox_keys) + 1
        if not mine or sum(len(s.dosbox_keys) + 1 for s in mine[-1][1]) + count > SNAPSHOTS_PER_RUN:
            runs.append((drive_c, []))
            mine = [runs[-1]]
        mine[-1][1].append(scenario)
    return runs


def dosbox_screens(drive_c: Path, scenarios: list[Scenario], hercules: bool) -> list[bytes]:
    """The screen after each scenario's keys, all scenarios in one DOSBox run."""
    commands, script = [], []
    for scenario in scenarios:
        if not FOLDER_OF[scenario.folder].drive_c:
            commands.append(f"cd \\{scenario.folder}")
        commands.append(f"call @CMENU {scenario.tail}".rstrip())
        script += [*scenario.dosbox_keys, Keys.END_PROGRAM]
    result = run_dosbox(drive_c, commands, script, timeout=120, **({"machine": "hercules"} if hercules else {}))
    counts = [len(s.dosbox_keys) + 1 for s in scenarios]
    if len(result.snapshots) != sum(counts):
        raise AssertionError(f"{len(result.snapshots)} key waits, {sum(counts)} expected\n{result.output}")
    screens, first = [], 0
    for count in counts:
        first += count
        screens.append(result.snapshots[first - 1].cells[:SCREEN_BYTES])
    return screens


class ShotMatchesDosboxTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory(prefix="pickmate-shot-")
        self.addCleanup(scratch.cleanup)
        self.drive_c = Path(scratch.name)
        for menu in FOLDERS:
            lay_out(self.drive_c / menu.name, menu)

    def assert_same(self, name: str, ours: bytes, dosbox: bytes) -> None:
        with self.subTest(scenario=name):
            self.assertEqual(differing_cells(ours, dosbox), [], "\n" + dosbox.decode("cp437")[::2])

    # A case for each card, so that ctest runs their DOSBox runs side by side.
    def test_every_colour_scenario_shows_the_same_cells(self):
        self.check_scenarios(hercules=False)

    def test_every_hercules_scenario_shows_the_same_cells(self):
        self.check_scenarios(hercules=True)

    def check_scenarios(self, hercules: bool) -> None:
        scenarios = [s for s in SCENARIOS if s.hercules == hercules]
        self.assertTrue(scenarios)
        for drive_c, run in dosbox_runs(scenarios):
            ours = [shot(self.drive_c / s.folder, s.keys, s.tail, s.hercules) for s in run]
            theirs = dosbox_screens(self.drive_c / drive_c, run, hercules)
            for scenario, mine, theirs in zip(run, ours, theirs):
                self.assert_same(scenario.name, mine, theirs)

    def test_the_unbuilt_template_shows_its_message_the_same(self):
        folder = self.drive_c / "TEMPLATE"
        ours = shot(folder, "", "", False)
        run_dosbox(self.drive_c, ["@echo off", "cd \\TEMPLATE", "cls", "call @CMENU",
                                  f"t:\\snapout {TEMPLATE_SNAPSHOT}"], [])
        dosbox = read_snapshot_file(find_file(folder, TEMPLATE_SNAPSHOT).read_bytes()).final.cells[:SCREEN_BYTES]
        self.assertIn(b"is a template: run the builder.", ours[::2])
        self.assert_same("unbuilt template", ours, dosbox)


if __name__ == "__main__":
    unittest.main()
