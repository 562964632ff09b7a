"""pickmate pack through the real tools: the floppy image of every size is a
clean FAT floppy (fsck.fat -n) holding the files mdir lists; DOSBox mounts
the very image, and the start file starts the menu from A: and from a copy
on C:\\MENU, with the screen that pickmate shot shows; a choice's batch file
that had LF line ends runs from the floppy and finds PFIX, EDTR and
@TASK.COM set. Each refusal leaves nothing behind, and so do a failing
mtools, SIGINT and SIGTERM.

pickmate and the DOS programs come from the build tree named by
PICKMATE_DOS_BUILD_DIR; mtools and dosfstools from PATH."""

from __future__ import annotations

import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

from dosbox_harness import Keys, find_file, run_dosbox
from test_shot_matches_dosbox import differing_cells, pickmate_program

SCREEN_BYTES = 80 * 25 * 2
FLOPPY_SIZES = (360, 720, 1200, 1440)
MTOOLS_ENVIRONMENT = {"MTOOLS_SKIP_CHECK": "1", "MTOOLS_NO_VFAT": "1"}
# Choice 2 of the example, as a Linux editor saves it: LF line ends, a label
# and a Goto, which the command processor needs CR LF for.
LF_CHOICE = (b"@Echo Off\nGoto Show\nEcho This line is skipped.\n:Show\n"
             b"Echo PFIX=%PFIX% EDTR=%EDTR%\nIf Exist @TASK.COM Echo @TASK.COM is there\nPause\nCall @CMENU\n")
LEFT_IN_THE_FOLDER = {"@CMENU.PCL", "#PK.COM"}


def without_pfix() -> dict[str, str]:
    return {k: v for k, v in os.environ.items() if k not in ("PFIX", "EDTR")}


def pickmate(folder: Path, *arguments: str, environment: dict[str, str] | None = None,
             stdin: bytes = b"") -> subprocess.CompletedProcess:
    return subprocess.run([str(pickmate_program()), *arguments], cwd=folder, input=stdin, capture_output=True,
                          timeout=120, env=environment or without_pfix())


def make_menu_folder(folder: Path) -> None:
    """The example from pickmate new, its options set (EDLIN, C), built, with choice 2 edited on Linux."""
    for step in (pickmate(folder.parent, "new", folder.name),
                 pickmate(folder, "options", stdin=b"EDLIN\rC\r"),
                 pickmate(folder, "build", "--batch", "C")):
        if step.returncode != 0:
            raise AssertionError(f"{step.args} gave {step.returncode}: {step.stderr.decode(errors='replace')}")
    (folder / "@C02.BAT").write_bytes(LF_CHOICE)


def mtools(program: str, *arguments: str) -> subprocess.CompletedProcess:
    return subprocess.run([program, *arguments], capture_output=True, timeout=120,
                          env=dict(os.environ, **MTOOLS_ENVIRONMENT))


def names_on(image: Path) -> set[str]:
    """The names mdir lists in the image's root folder, as NAME.EXT."""
    listing = mtools("mdir", "-i", str(image), "-b", "::")
    if listing.returncode != 0:
        raise AssertionError(listing.stderr.decode(errors="replace"))
    return {line.removeprefix("::/") for line in listing.stdout.decode().split()}


def bytes_on(image: Path, name: str) -> bytes:
    return mtools("mtype", "-i", str(image), f"::{name}").stdout


def entries_under(folder: Path) -> list[str]:
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*"))


def expected_names(menu: Path) -> set[str]:
    return {path.name.upper() for path in menu.iterdir()} - LEFT_IN_THE_FOLDER | {"@CSTART.BAT"}


def autoexec_lines(printed: str) -> tuple[list[str], list[str]]:
    """The two groups of indented lines pack prints: from A:, and from C:\\MENU."""
    groups, current = [], None
    for line in printed.splitlines():
        if line.startswith("    "):
            if current is None:
                current = []
                groups.append(current)
            current.append(line.strip())
        else:
            current = None
    if len(groups) != 2:
        raise AssertionError(f"not two groups of AUTOEXEC.BAT lines:\n{printed}")
    return groups[0], groups[1]


class PackTestCase(unittest.TestCase):
    """A scratch folder with a built menu folder, office/, in it."""

    def setUp(self):
        scratch = tempfile.TemporaryDirectory(prefix="pickmate-pack-")
        self.addCleanup(scratch.cleanup)
        self.scratch = Path(scratch.name)
        self.menu = self.scratch / "office"
        make_menu_folder(self.menu)


class FloppyImageTest(PackTestCase):
    def test_every_size_is_a_clean_fat_floppy_with_the_system_s_files(self):
        expected = expected_names(self.menu)
        for size in FLOPPY_SIZES:
            with self.subTest(size=size):
                image = self.scratch / f"f{size}.img"
                packed = pickmate(self.menu, "pack", "--format", str(size), "-o", str(image))
                self.assertEqual(packed.returncode, 0, packed.stderr)
                self.assertEqual(image.stat().st_size, size * 1024)
                checked = subprocess.run(["fsck.fat", "-n", str(image)], capture_output=True, timeout=120)
                self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
                self.assertEqual(names_on(image), expected)
                label = mtools("mlabel", "-i", str(image), "-s", "::").stdout.decode()
                self.assertIn("PICKMATE C", label)

    def test_the_copy_has_cr_lf_the_folder_s_file_stays_and_the_start_file_sets_the_options(self):
        expected = expected_names(self.menu)
        # Another system's files stay behind, and so does a name DOS cannot have.
        for name in ("@D01.BAT", "@DMENU.COM", "@c-backup-old.bat"):
            (self.menu / name).write_bytes(b"Rem\r\n")
        image = self.scratch / "menu.img"
        packed = pickmate(self.menu, "pack", "C", "-o", str(image))
        self.assertEqual(packed.returncode, 0, packed.stderr)
        self.assertEqual(names_on(image), expected)
        self.assertEqual(bytes_on(image, "@C02.BAT"), LF_CHOICE.replace(b"\n", b"\r\n"))
        self.assertEqual((self.menu / "@C02.BAT").read_bytes(), LF_CHOICE)
        self.assertEqual(packed.stderr.decode().splitlines(),
                         ["@c-backup-old.bat: note: no DOS 8.3 name, so it is not carried",
                          "@C02.BAT: note: LF line ends, carried with CR LF as DOS reads them "
                          "(the file here stays as it is)"])
        for name in expected - {"@CSTART.BAT", "@C02.BAT"}:
            self.assertEqual(bytes_on(image, name), find_file(self.menu, name).read_bytes(), name)
        start = bytes_on(image, "@CSTART.BAT").split(b"\r\n")
        for line in (b"Set PFIX=@C", b"Set EDTR=EDLIN", b"If Not Exist @TASK.COM Copy #TASK.COM @TASK.COM >Nul",
                     b"Call @CMENU"):
            self.assertIn(line, start)
        self.assertEqual(autoexec_lines(packed.stdout.decode()),
                         (["A:", "CALL @CSTART"], ["C:", "CD \\MENU", "CALL @CSTART"]))

    def test_a_folder_gets_the_same_files_and_force_replaces_an_image(self):
        image, folder = self.scratch / "menu.img", self.scratch / "stick"
        self.assertEqual(pickmate(self.menu, "pack", "-o", str(image)).returncode, 0)
        packed = pickmate(self.menu, "pack", "-o", f"{folder}/")
        self.assertEqual(packed.returncode, 0, packed.stderr)
        self.assertEqual({p.name for p in folder.iterdir()}, names_on(image))
        for path in folder.iterdir():
            self.assertEqual(path.read_bytes(), bytes_on(image, path.name), path.name)
        # Into a folder that is there, named without the slash: with --force
        # each file replaces the one of its name in any case, the rest stays.
        stick = self.scratch / "card"
        stick.mkdir()
        (stick / "@cmenu.com").write_bytes(b"old")
        (stick / "photo.jpg").write_bytes(b"mine")
        self.assertEqual(pickmate(self.menu, "pack", "--force", "-o", str(stick)).returncode, 0)
        self.assertEqual({p.name for p in stick.iterdir()},
                         names_on(image) - {"@CMENU.COM"} | {"@cmenu.com", "photo.jpg"})
        self.assertEqual((stick / "@cmenu.com").read_bytes(), (self.menu / "@CMENU.COM").read_bytes())
        # A definition edited and built again: --force puts the new menu on the old image.
        with open(self.menu / "@CMENU.PCL", "ab") as definition:
            definition.write(b"F06=Sixth\r\n")
        self.assertEqual(pickmate(self.menu, "build", "--batch", "C").returncode, 0)
        self.assertEqual(pickmate(self.menu, "pack", "-o", str(image), "--force").returncode, 0)
        self.assertIn("@C06.BAT", names_on(image))
        self.assertEqual(bytes_on(image, "@CMENU.COM"), (self.menu / "@CMENU.COM").read_bytes())
        self.assertEqual([e for e in entries_under(self.scratch) if ".pickmate-new" in e], [])

    def test_dosbox_starts_the_menu_from_the_floppy_and_from_a_copy_on_c(self):
        shot = pickmate(self.menu, "shot", "C", "-o", "main.bin")
        self.assertEqual(shot.returncode, 0, shot.stderr)
        ours = (self.menu / "main.bin").read_bytes()
        (self.menu / "main.bin").unlink()
        for place in ("A:", "C:\\MENU"):
            with self.subTest(place=place):
                image = self.scratch / f"{place[0]}.img"
                packed = pickmate(self.menu, "pack", "-o", str(image))
                self.assertEqual(packed.returncode, 0, packed.stderr)
                from_floppy, from_hard_disk = autoexec_lines(packed.stdout.decode())
                hard_disk = self.scratch / f"hd-{place[0]}"
                (hard_disk / "MENU").mkdir(parents=True)
                lines = from_floppy if place == "A:" else ["copy a:*.* c:\\MENU >nul", *from_hard_disk]
                # The main menu, F2 runs choice 2 from where the menu is, a
                # key past its Pause, and the menu it calls back is ended.
                result = run_dosbox(hard_disk, lines, [Keys.F(2), Keys.SPACE, Keys.END_PROGRAM],
                                    finish_at_prompt=True, floppies={"a": image}, timeout=120)
                self.assertGreaterEqual(len(result.snapshots), 3, result.output)
                dosbox = result.snapshots[0].cells[:SCREEN_BYTES]
                self.assertEqual(differing_cells(ours, dosbox), [], "\n" + result.snapshots[0].text())
                choice = result.snapshots[1].text()
                self.assertIn("PFIX=@C EDTR=EDLIN", choice)
                self.assertIn("@TASK.COM is there", choice)
                self.assertNotIn("This line is skipped.", choice)
                self.assertIn("Word Processing", result.snapshots[2].text())
                task = (self.menu / "#TASK.COM").read_bytes()
                if place == "A:":
                    self.assertEqual(bytes_on(image, "@TASK.COM"), task)
                else:
                    self.assertEqual(find_file(hard_disk / "MENU", "@TASK.COM").read_bytes(), task)
                    self.assertNotIn("@TASK.COM", names_on(image))


@dataclass
class Refusal:
    name: str
    arguments: tuple[str, ...]
    says: str
    change: Callable[[Path, Path], None] = lambda menu, scratch: None
    environment: dict[str, str] = field(default_factory=dict)


def touch_later(path: Path) -> None:
    later = path.stat().st_mtime + 10
    os.utime(path, (later, later))


def fill_stick(menu: Path, scratch: Path) -> None:
    (scratch / "stick").mkdir()
    (scratch / "stick" / "photo.jpg").write_bytes(b"mine")


def fill_root_folder_of_360(menu: Path, scratch: Path) -> None:
    """As many files as a 360 KB floppy's root folder names beside its label:
    none left for the @TASK.COM that the first start copies."""
    for number in range(111 - len(expected_names(menu))):
        (menu / f"@CX{number:03}.BAT").write_bytes(b"Rem\r\n")


def empty_path(menu: Path, scratch: Path) -> None:
    (scratch / "bin").mkdir()


REFUSALS = [
    Refusal("menu program not built", ("pack", "-o", "../m.img"), "@CMENU.COM is not built yet: 'pickmate build C'",
            lambda menu, scratch: (menu / "@CMENU.COM").unlink()),
    Refusal("menu program older than its definition", ("pack", "-o", "../m.img"),
            "@CMENU.COM is older than @CMENU.PCL: 'pickmate build C' first",
            lambda menu, scratch: touch_later(menu / "@CMENU.PCL")),
    Refusal("a build that counts errors", ("pack", "-o", "../m.img"), "a build of @CMENU.PCL counts errors, so nothing is packed: mend them, then 'pickmate build C'",
            lambda menu, scratch: (menu / "@CMENU.PCL").write_bytes(b"F01=One\r\nF11=Oops\r\n")),
    Refusal("options never set", ("pack", "-o", "../m.img"), "the options were never set here",
            lambda menu, scratch: (menu / "#OPT.BAT").unlink()),
    Refusal("options set for another letter", ("pack", "-o", "../m.img"), "the options are set for @D, not @C",
            lambda menu, scratch: (menu / "#OPT.BAT").write_bytes(
                (menu / "#OPT.BAT").read_bytes().replace(b"Set PFIX=@C", b"Set PFIX=@D"))),
    Refusal("several menu systems and no letter", ("pack", "-o", "../m.img"),
            "menu systems C, D are here: say which one, e.g. 'pickmate pack C'",
            lambda menu, scratch: (menu / "@DMENU.PCL").write_bytes(b"F01=One\r\n")),
    Refusal("larger than the floppy", ("pack", "--format", "360", "-o", "../m.img"),
            "more than a 360 KB floppy holds (354 KB and 111 files): --format 720, 1200, 1440 holds it",
            lambda menu, scratch: (menu / "@C99.BAT").write_bytes(b"Rem" + b" " * 400_000 + b"\r\n")),
    Refusal("no room left for @TASK.COM", ("pack", "--format", "360", "-o", "../m.img"),
            "in 112 files (@TASK.COM, which its first start makes, among them), more than a 360 KB floppy holds "
            "(354 KB and 111 files): --format 1200, 1440 holds it", fill_root_folder_of_360),
    Refusal("larger than any floppy", ("pack", "-o", "../m.img"), "no floppy holds it: -o DIR/",
            lambda menu, scratch: (menu / "@C99.BAT").write_bytes(b"Rem" + b" " * 1_500_000 + b"\r\n")),
    Refusal("an image there already", ("pack", "-o", "../m.img"), "../m.img is there already: --force replaces it",
            lambda menu, scratch: (scratch / "m.img").write_bytes(b"old")),
    Refusal("a folder that is not empty", ("pack", "-o", "../stick/"),
            "the folder ../stick is not empty: --force writes into it", fill_stick),
    Refusal("the menu folder itself", ("pack", "--force", "-o", "../office/"),
            "the folder ../office is the menu directory itself: pack writes nothing into it"),
    Refusal("a symbolic link", ("pack", "--force", "-o", "../m.img"), "../m.img is a symbolic link",
            lambda menu, scratch: (scratch / "m.img").symlink_to(scratch / "elsewhere.img")),
    Refusal("a FIFO", ("pack", "--force", "-o", "../m.img"), "../m.img is no regular file",
            lambda menu, scratch: os.mkfifo(scratch / "m.img")),
    Refusal("a folder in an image's place", ("pack", "--force", "-o", "../m.img"), "../m.img is no regular file",
            lambda menu, scratch: (scratch / "m.img").mkdir()),
    Refusal("an output's folder missing", ("pack", "-o", "../none/m.img"), "there is no folder ../none to put"),
    Refusal("mtools missing", ("pack", "-o", "../m.img"), "(Debian: apt install mtools)", empty_path,
            {"PATH": "BIN"}),
]


class RefusalTest(PackTestCase):
    def test_each_refusal_is_status_1_with_what_to_do_and_leaves_nothing_behind(self):
        for case in REFUSALS:
            with self.subTest(case=case.name):
                scratch = self.scratch / case.name.replace(" ", "-")
                menu = scratch / "office"
                shutil.copytree(self.menu, menu, symlinks=True)
                case.change(menu, scratch)
                before = entries_under(scratch)
                environment = without_pfix()
                environment.update({k: v.replace("BIN", str(scratch / "bin")) for k, v in case.environment.items()})
                run = pickmate(menu, *case.arguments, environment=environment)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(case.says, run.stderr.decode())
                self.assertEqual(run.stdout, b"")
                self.assertEqual(entries_under(scratch), before)

    def test_usage_errors_are_status_2(self):
        for arguments, says in ((("pack",), "say where the menu system goes"),
                                (("pack", "-o", "menu"), "ends neither in .img"),
                                (("pack", "--format", "800", "-o", "m.img"), "'800' is no floppy size"),
                                (("pack", "--format", "720", "-o", "stick/"), "--format goes with a floppy image"),
                                (("pack", "7", "-o", "m.img"), "'7' is no letter A to Z")):
            with self.subTest(arguments=arguments):
                run = pickmate(self.menu, *arguments)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(says, run.stderr.decode())
                self.assertFalse((self.menu / "m.img").exists() or (self.menu / "stick").exists())


# Stands in for an mtools program: says it has started (with its process
# number, for the test to end it) and waits, or fails as a full disk would.
WAITING_TOOL = '#!/bin/sh\necho $$ > "$PACK_TEST_READY.new" && mv "$PACK_TEST_READY.new" "$PACK_TEST_READY"\n' \
               'exec sleep 60\n'
FAILING_TOOL = '#!/bin/sh\necho "Disk full" >&2\nexit 1\n'


class InterruptedPackTest(PackTestCase):
    def tool_folder(self, name: str, script: str) -> dict[str, str]:
        folder = self.scratch / "bin"
        folder.mkdir(exist_ok=True)
        (folder / name).write_text(script)
        (folder / name).chmod(0o755)
        return dict(without_pfix(), PATH=f"{folder}:{os.environ['PATH']}",
                    PACK_TEST_READY=str(self.scratch / "ready"))

    def assert_old_image_alone(self):
        self.assertEqual((self.scratch / "m.img").read_bytes(), b"old")
        self.assertEqual([e for e in entries_under(self.scratch) if ".pickmate-new" in e], [])

    def test_a_signal_midway_leaves_the_old_image_and_nothing_else(self):
        for number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=number.name):
                (self.scratch / "m.img").write_bytes(b"old")
                environment = self.tool_folder("mcopy", WAITING_TOOL)
                pack = subprocess.Popen([str(pickmate_program()), "pack", "--force", "-o", "../m.img"], cwd=self.menu,
                                        env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                ready = self.scratch / "ready"
                deadline = time.monotonic() + 60
                while not ready.exists() and pack.poll() is None and time.monotonic() < deadline:
                    time.sleep(0.05)
                if not ready.exists():
                    self.fail(f"mcopy never started: {pack.communicate(timeout=120)}")
                pack.send_signal(number)
                pack.communicate(timeout=120)
                with contextlib.suppress(ProcessLookupError):
                    os.kill(int(ready.read_text()), signal.SIGKILL)
                ready.unlink()
                self.assertEqual(pack.returncode, -number)
                self.assert_old_image_alone()

    def test_a_failing_mcopy_leaves_the_old_image_and_names_the_reason(self):
        (self.scratch / "m.img").write_bytes(b"old")
        run = pickmate(self.menu, "pack", "--force", "-o", "../m.img",
                       environment=self.tool_folder("mcopy", FAILING_TOOL))
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertIn("cannot write the floppy image ../m.img: mcopy ended with status 1: Disk full", run.stderr.decode())
        self.assert_old_image_alone()


class LostOutputTest(PackTestCase):
    def test_lines_for_autoexec_that_cannot_be_written_are_a_failure(self):
        reading, writing = os.pipe()
        os.close(reading)  # nobody reads: each write fails with EPIPE
        try:
            packed = subprocess.run([str(pickmate_program()), "pack", "-o", str(self.scratch / "m.img")],
                                    cwd=self.menu, stdout=writing, stderr=subprocess.PIPE, timeout=120,
                                    env=without_pfix(),
                                    preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        finally:
            os.close(writing)
        self.assertEqual(packed.returncode, 2, packed.stderr)
        self.assertIn(b"the lines for AUTOEXEC.BAT could not be written", packed.stderr)


@contextlib.contextmanager
def unwritable(folder: Path):
    """The folder made one that takes no new entry: by its mode, or, for root,
    whom the mode does not stop, immutable; skips the test where neither holds."""
    immutable = os.geteuid() == 0
    if immutable:
        made = subprocess.run(["chattr", "+i", str(folder)], capture_output=True, timeout=120)
        if made.returncode != 0:
            raise unittest.SkipTest(f"chattr +i: {made.stderr.decode(errors='replace')}")
    else:
        folder.chmod(0o555)
    try:
        yield
    finally:
        if immutable:
            subprocess.run(["chattr", "-i", str(folder)], capture_output=True, timeout=120)
        else:
            folder.chmod(0o755)


class UnwritableOutputTest(PackTestCase):
    def test_a_folder_that_takes_no_file_is_named_as_the_user_gave_it(self):
        stick = self.scratch / "stick"
        stick.mkdir()
        for arguments, named in ((("-o", "../stick/m.img"), "cannot write ../stick/m.img: "),
                                 (("--force", "-o", "../stick/"), "cannot write ../stick/: "),
                                 (("-o", "../stick/new/"), "cannot write ../stick/new/: ")):
            with self.subTest(arguments=arguments), unwritable(stick):
                run = pickmate(self.menu, "pack", *arguments)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(named, run.stderr.decode())
                self.assertEqual(list(stick.iterdir()), [])


if __name__ == "__main__":
    unittest.main()
