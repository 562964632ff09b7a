"""The emulated PC's command processor against DOSBox's shell: seeded random
batch files, each combining the lines the preview runs (Echo in its forms,
Rem, labels and Goto, Set and %-variables, Shift, If Exist, If "a"=="b",
If Errorlevel after a program of the folder, Call of a batch file with
arguments and its return, Copy, Ren, Del, Md and redirection), run as
choice F1 of a built menu in DOSBox and in `pickmate shot --keys F1`. The
screens at the batch file's closing Pause are compared row for row, the
Pause line's own words aside (each DOS has its own). The folder on the host
is the same after the shot, listing and bytes.

pickmate comes from the build tree named by PICKMATE_DOS_BUILD_DIR; the
program that exits with a chosen code is assembled from tests/pc/programs."""

from __future__ import annotations

import hashlib
import random
import subprocess
import tempfile
import unittest
from pathlib import Path

from dosbox_harness import SOURCE_ROOT, TEMPLATE_NAME, Keys, lay_out_menu_directory, run_dosbox
from menu_fixture import placeholders, sample_definition
from menu_patch import patch_menu_program
from test_shot_matches_dosbox import pickmate_program

SEEDS = range(24)
PAUSE_WORDS = "Press any key"
WORDS = ["alpha", "Beta", "gamma", "DELTA", "eps", "zeta9", "a-b", "x.y"]


class BatchFileWriter:
    """One random batch file and the files it calls, as lines of text."""

    def __init__(self, seed: int):
        self.random = random.Random(seed)
        self.lines = ["@Cls"]
        self.files: dict[str, list[str]] = {}
        self.labels = 0
        self.copies = 0
        self.variables: list[str] = []

    def word(self) -> str:
        return self.random.choice(WORDS)

    def text(self) -> str:
        return " ".join(self.word() for _ in range(self.random.randint(1, 3)))

    def quiet(self) -> str:
        return self.random.choice(["", "", "@"])

    def add_piece(self) -> None:
        pieces = [self.echo, self.echo_setting, self.remark, self.variable, self.errorlevel, self.compare,
                  self.exists, self.goto_forward, self.goto_back, self.call, self.files_changed, self.shift]
        self.random.choice(pieces)()

    def echo(self) -> None:
        self.lines.append(self.quiet() + self.random.choice([f"Echo {self.text()}", "Echo.", f"echo  {self.word()}"]))

    def echo_setting(self) -> None:
        self.lines.append(self.quiet() + self.random.choice(["Echo Off", "Echo On", "echo off", "ECHO ON"]))

    def remark(self) -> None:
        self.lines.append(self.quiet() + f"Rem {self.text()}")

    def variable(self) -> None:
        name = f"V{self.random.randint(1, 4)}"
        self.variables.append(name)
        self.lines += [self.quiet() + f"Set {name}={self.word()}", self.quiet() + f"Echo [%{name}%] [%V9%] 100%%"]

    def errorlevel(self) -> None:
        code = self.random.choice([0, 1, 2, 3, 7, 255])
        level = self.random.choice([0, 1, 2, 3, 8])
        negation = self.random.choice(["", "Not "])
        self.lines += [self.quiet() + f"Call CODE {code}",
                       self.quiet() + f"If {negation}Errorlevel {level} Echo {negation}at least {level}"]

    def compare(self) -> None:
        name = self.random.choice(self.variables or ["V1"])
        negation = self.random.choice(["", "Not "])
        self.lines.append(self.quiet() + f'If {negation}"%{name}%"=="{self.word()}" Echo {negation}same {name}')

    def exists(self) -> None:
        name = self.random.choice(["CODE.COM", "code.com", "NONE.TXT", "SUB1.BAT"])
        negation = self.random.choice(["", "Not "])
        self.lines.append(self.quiet() + f"If {negation}Exist {name} Echo {negation}there {name}")

    def goto_forward(self) -> None:
        self.labels += 1
        label = f"Skip{self.labels}"
        self.lines += [self.quiet() + f"Goto {label.upper() if self.random.random() < 0.5 else label}",
                       f"Echo skipped {self.word()}", f":{label}"]

    def goto_back(self) -> None:
        # Around twice: a variable grows by one letter each pass.
        self.labels += 1
        label, counter = f"Loop{self.labels}", f"N{self.labels}"
        self.lines += [self.quiet() + f"Set {counter}=", f":{label}", self.quiet() + f"Echo pass{self.labels} %{counter}%",
                       self.quiet() + f'If Not "%{counter}%"=="xx" Set {counter}=%{counter}%x',
                       self.quiet() + f'If Not "%{counter}%"=="xx" Goto {label}']

    def call(self) -> None:
        number = len(self.files) + 1
        name = f"SUB{number}.BAT"
        self.files[name] = [self.random.choice(["@Echo Off", "Echo On", "Rem in"]),
                            f"Echo in {name} [%1] [%2]", "Shift", "Echo shifted [%1]"]
        self.lines.append(self.quiet() + f"Call {name} {self.word()} {self.word()}")

    def files_changed(self) -> None:
        # Once a batch file: DOSBox 0.74 runs out of file handles after a few
        # redirections, and its snapshots could not be written.
        if self.copies:
            return self.echo()
        self.copies += 1
        n = self.copies
        self.lines += [
            self.quiet() + f"Copy CODE.COM RUN{n}.COM >Nul",
            self.quiet() + f"Call RUN{n} {n + 3}",
            self.quiet() + f"If Errorlevel {n + 3} Echo ran the copy {n}",
            self.quiet() + f"Echo {self.word()}>F{n}.TXT",
            self.quiet() + f"Echo {self.word()}>>F{n}.TXT",
            self.quiet() + f"Type F{n}.TXT",
            self.quiet() + f"Ren F{n}.TXT G{n}.TXT",
            self.quiet() + f"If Exist G{n}.TXT Echo renamed {n}",
            self.quiet() + f"Del G{n}.TXT",
            self.quiet() + f"If Not Exist G{n}.TXT Echo deleted {n}",
            self.quiet() + f"Md D{n}",
            self.quiet() + f"If Exist D{n}\\NUL Echo folder {n}",
        ]

    def shift(self) -> None:
        self.lines += [self.quiet() + "Shift", self.quiet() + "Echo [%1]"]

    def write(self) -> dict[str, bytes]:
        for _ in range(self.random.randint(4, 9)):
            self.add_piece()
        self.lines.append("Pause")
        files = {"@C01.BAT": self.lines, **self.files}
        return {name: "".join(line + "\r\n" for line in lines).encode("cp437") for name, lines in files.items()}


def exit_program(folder: Path) -> bytes:
    """EXIT_CODE.COM, assembled: ends with the code its command tail names."""
    source = SOURCE_ROOT / "tests" / "pc" / "programs" / "exit_code.asm"
    target = folder / "exit_code.com"
    subprocess.run(["nasm", "-f", "bin", "-o", str(target), str(source)], check=True, timeout=120)
    return target.read_bytes()


def listing(folder: Path) -> dict[str, str]:
    """Every entry under the folder with the SHA-256 of its bytes (folders as such)."""
    return {str(path.relative_to(folder)): "folder" if path.is_dir() else hashlib.sha256(path.read_bytes()).hexdigest()
            for path in sorted(folder.rglob("*"))}


def rows(cells: bytes) -> list[bytes]:
    return [cells[row * 160:(row + 1) * 160] for row in range(25)]


def row_text(row: bytes) -> str:
    return row[::2].decode("cp437").rstrip()


class BatchMatchesDosboxTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory(prefix="pickmate-batch-")
        self.addCleanup(scratch.cleanup)
        self.scratch = Path(scratch.name)
        self.exit_code = exit_program(self.scratch)

    def lay_out(self, seed: int) -> Path:
        folder = self.scratch / f"SEED{seed}"
        folder.mkdir()
        lay_out_menu_directory(folder)
        definition = sample_definition()
        template = (folder / TEMPLATE_NAME).read_bytes()
        (folder / "@CMENU.COM").write_bytes(patch_menu_program(template, definition, "@C"))
        for name, data in placeholders(definition, "@C").items():
            (folder / name).write_bytes(data)
        (folder / "CODE.COM").write_bytes(self.exit_code)
        for name, data in BatchFileWriter(seed).write().items():
            (folder / name).write_bytes(data)
        return folder

    def shot(self, folder: Path) -> bytes:
        run = subprocess.run([str(pickmate_program()), "shot", "C", "--keys", "F1", "-o",
                              str(self.scratch / "screen.bin")], cwd=folder, capture_output=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr.decode(errors="replace"))
        return (self.scratch / "screen.bin").read_bytes()

    def dosbox(self, folder: Path) -> bytes:
        # The menu ends with the batch file's name in the keyboard buffer, so
        # the harness's lines end at the prompt, which reads it.
        result = run_dosbox(folder, ["@echo off", "cls", "call @CMENU"], [Keys.F(1), Keys.SPACE],
                            finish_at_prompt=True, timeout=120)
        self.assertFalse(result.timed_out, result.output)
        self.assertGreaterEqual(len(result.snapshots), 2, result.final.text())
        return result.snapshots[1].cells[:4000]

    # Six seeds a case, so that ctest runs the DOSBox runs side by side.
    def test_first_six_seeds_show_what_dosbox_shows(self):
        self.check_seeds(SEEDS[0:6])

    def test_second_six_seeds_show_what_dosbox_shows(self):
        self.check_seeds(SEEDS[6:12])

    def test_third_six_seeds_show_what_dosbox_shows(self):
        self.check_seeds(SEEDS[12:18])

    def test_fourth_six_seeds_show_what_dosbox_shows(self):
        self.check_seeds(SEEDS[18:24])

    def check_seeds(self, seeds: range) -> None:
        for seed in seeds:
            with self.subTest(seed=seed):
                folder = self.lay_out(seed)
                batch = (folder / "@C01.BAT").read_bytes().decode("cp437")
                before = listing(folder)
                ours = self.shot(folder)
                self.assertEqual(listing(folder), before, "the shot changed the folder on the host")
                theirs = self.dosbox(folder)
                self.assert_same_above_the_pause(ours, theirs, batch)

    def assert_same_above_the_pause(self, ours: bytes, theirs: bytes, batch: str) -> None:
        """Row for row from the Pause line up: DOSBox's Pause has words of its
        own and ends its line before it waits, which on a full screen scrolls
        one row more."""
        shown = "\n".join(row_text(r) for r in rows(theirs))
        mine, dosbox = rows(ours), rows(theirs)
        pause = [next((n for n, r in enumerate(screen) if row_text(r).startswith(PAUSE_WORDS)), None)
                 for screen in (mine, dosbox)]
        self.assertNotIn(None, pause, f"no Pause line\n{batch}\nDOSBox:\n{shown}")
        for above in range(1, min(pause) + 1):
            ours_row, dosbox_row = mine[pause[0] - above], dosbox[pause[1] - above]
            where = f"{above} rows above the Pause\n{batch}\nDOSBox:\n{shown}"
            self.assertEqual(row_text(ours_row), row_text(dosbox_row), where)
            self.assertEqual(ours_row, dosbox_row, "attributes, " + where)


if __name__ == "__main__":
    unittest.main()
