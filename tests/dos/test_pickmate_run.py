"""pickmate new, options, build and run through an installed prefix, with
the real DOSBox: the menu of the bundled example shows in DOSBox with the
menu directory as drive C:, also where that directory's path holds a "%" or
is longer than DOSBox takes, and its Set Options choice runs #OPT.BAT and
comes back to the utility sub-menu.

The DOSBox on PATH is a small wrapper around the real one that adds what a
headless test needs around pickmate's own arguments: the harness's config
(dummy video), the key feeder loaded before them, and a snapshot and exit
after them. The prefix is a scratch install of the build tree named by
PICKMATE_DOS_BUILD_DIR, made with the cmake named by PICKMATE_CMAKE_COMMAND."""

from __future__ import annotations

import os
import shutil
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from dosbox_harness import _CONFIG, SOURCE_ROOT, Keys, dos_programs, find_file, read_snapshot_file, run_dosbox

SET_OPTIONS_BATCH = "@C10@C01.BAT"
UTILITIES = "Utilities"
OPTIONS_BANNER = "║ #OPT ║ «═════««« Options File"


class PickmateRunInDosBox(unittest.TestCase):
    def setUp(self) -> None:
        build = os.environ.get("PICKMATE_DOS_BUILD_DIR")
        cmake = os.environ.get("PICKMATE_CMAKE_COMMAND")
        if not build or not cmake:
            raise unittest.SkipTest("PICKMATE_DOS_BUILD_DIR or PICKMATE_CMAKE_COMMAND not set")
        self.real_dosbox = shutil.which("dosbox")
        if not self.real_dosbox:
            raise unittest.SkipTest("no dosbox on PATH")
        self.scratch = Path(tempfile.mkdtemp(prefix="pickmate-run-"))
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        self.prefix = self.scratch / "usr"
        subprocess.run([cmake, "--install", build, "--prefix", str(self.prefix)], check=True,
                       capture_output=True, timeout=120)

    def wrap_dosbox(self, keys: list[int], harness_config: bool = True) -> tuple[Path, Path]:
        """Without harness_config DOSBox starts with the configurations pickmate gives it alone."""
        tools = self.scratch / "tools"
        tools.mkdir()
        programs = dos_programs()
        shutil.copyfile(programs["keyfeed.com"], tools / "KEYFEED.COM")
        shutil.copyfile(programs["snapout.com"], tools / "SNAPOUT.COM")
        (tools / "KEYS.BIN").write_bytes(b"".join(struct.pack("<H", k) for k in keys))
        config = self.scratch / "dosbox.conf"
        config.write_text(_CONFIG.format(autoexec="", machine="svga_s3"))
        wrapper_bin = self.scratch / "bin"
        wrapper_bin.mkdir()
        wrapper = wrapper_bin / "dosbox"
        config_argument = f"-conf '{config}' " if harness_config else ""
        wrapper.write_text(
            "#!/bin/sh\n"
            f"exec '{self.real_dosbox}' {config_argument}-c 'mount t \"{tools}\"' -c 't:\\keyfeed t:\\keys.bin' "
            "\"$@\" -c 't:\\snapout t:\\snaps.bin' -c exit\n")
        wrapper.chmod(0o755)
        return wrapper_bin, tools

    def pickmate(self, arguments: list[str], cwd: Path, path: str, keys: bytes = b"",
                 home: Path | None = None) -> subprocess.CompletedProcess:
        environment = dict(os.environ, PATH=path, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                           HOME=str(home or self.scratch))
        environment.pop("PFIX", None)
        return subprocess.run([str(self.prefix / "bin" / "pickmate"), *arguments], cwd=cwd, env=environment,
                              input=keys, capture_output=True, timeout=120)

    def test_the_built_example_shows_its_menu_in_dosbox(self) -> None:
        wrapper_bin, tools = self.wrap_dosbox([Keys.ESC])
        path = f"{wrapper_bin}:{os.environ.get('PATH', '/usr/bin:/bin')}"
        # DOSBox expands "%" in its arguments and overruns a buffer on a path
        # of 240 characters or more: pickmate hands it a short private link.
        folders = {
            "a plain folder": self.scratch / "office",
            "a folder with %": self.scratch / "100%" / "%PATH%",
            "a 300-character path": self.scratch / ("d" * 120) / ("e" * 120) / "office",
        }
        for what, menu in folders.items():
            with self.subTest(what):
                snaps = find_file(tools, "SNAPS.BIN")
                if snaps:
                    snaps.unlink()
                menu.parent.mkdir(parents=True, exist_ok=True)
                made = self.pickmate(["new", str(menu)], self.scratch, path)
                self.assertEqual(made.returncode, 0, made.stderr)
                # Output to a pipe: no screen and no pause, the list of errors empty.
                built = self.pickmate(["build"], menu, path)
                self.assertEqual(built.returncode, 0, built.stderr.decode(errors="replace"))
                self.assertEqual(built.stderr, b"")

                ran = self.pickmate(["run"], menu, path)
                self.assertEqual(ran.returncode, 0, ran.stderr.decode(errors="replace"))
                self.assertIn(f"pickmate: DOSBox mounts {menu.resolve()} as C:", ran.stdout.decode(errors="replace"))
                dump = find_file(tools, "SNAPS.BIN")
                self.assertIsNotNone(dump, ran.stdout.decode(errors="replace"))
                result = read_snapshot_file(dump.read_bytes())
                self.assertEqual(len(result.snapshots), 1, "one key wait: the menu's")
                screen = "\n".join(result.snapshots[0].row_text(row) for row in range(25))
                self.assertIn("Brannock & White Office", screen)
                self.assertIn("Word Processing", screen)
                self.assertIn("What would you like to do?", screen)
                self.assertTrue(any(row.lstrip().startswith("╔") for row in screen.splitlines()), screen)

    def test_run_writes_nothing_in_the_home_folder(self) -> None:
        """DOSBox given no configuration writes its default one into ~/.dosbox: the
        run gives it pickmate's, and the user's own where there is one, which
        is read (its autoexec runs) and left as it was."""
        wrapper_bin, tools = self.wrap_dosbox([Keys.ESC], harness_config=False)
        path = f"{wrapper_bin}:{os.environ.get('PATH', '/usr/bin:/bin')}"
        menu = self.scratch / "office"
        self.assertEqual(self.pickmate(["new", str(menu)], self.scratch, path).returncode, 0)
        built = self.pickmate(["build"], menu, path)
        self.assertEqual(built.returncode, 0, built.stderr.decode(errors="replace"))
        user_drive = self.scratch / "user-drive"
        user_drive.mkdir()
        user_config = f"[autoexec]\nmount u \"{user_drive}\"\necho read>u:\\READ.TXT\n".encode()
        for has_own in (False, True):
            with self.subTest(has_own=has_own):
                home = self.scratch / f"home-{has_own}"
                home.mkdir()
                if has_own:
                    (home / ".dosbox").mkdir()
                    (home / ".dosbox" / "dosbox-0.74-3.conf").write_bytes(user_config)
                before = sorted(str(p.relative_to(home)) for p in home.rglob("*"))
                snaps = find_file(tools, "SNAPS.BIN")
                if snaps:
                    snaps.unlink()
                ran = self.pickmate(["run"], menu, path, home=home)
                self.assertEqual(ran.returncode, 0, ran.stderr.decode(errors="replace"))
                dump = find_file(tools, "SNAPS.BIN")
                self.assertIsNotNone(dump, ran.stdout.decode(errors="replace"))
                screen = read_snapshot_file(dump.read_bytes()).snapshots[0]
                self.assertIsNotNone(screen.find("Brannock & White Office"), screen.text())
                self.assertEqual(sorted(str(p.relative_to(home)) for p in home.rglob("*")), before)
                if has_own:
                    self.assertEqual((home / ".dosbox" / "dosbox-0.74-3.conf").read_bytes(), user_config)
                    self.assertIsNotNone(find_file(user_drive, "READ.TXT"), "the user's configuration was read")

    def test_set_options_of_the_example_runs_the_options_file_and_comes_back(self) -> None:
        path = os.environ.get("PATH", "/usr/bin:/bin")
        shipped = (SOURCE_ROOT / "examples" / SET_OPTIONS_BATCH).read_bytes()
        cases = [
            # (options set, texts on the screen at the pause)
            (True, [OPTIONS_BANNER, "Prefix Set to : @C"]),
            (False, ["#OPT.BAT is missing: set the options with pickmate options first."]),
        ]
        for options_set, at_pause in cases:
            with self.subTest(options_set=options_set):
                menu = self.scratch / f"office-{options_set}"
                made = self.pickmate(["new", str(menu)], self.scratch, path)
                self.assertEqual(made.returncode, 0, made.stderr)
                if options_set:
                    options = self.pickmate(["options"], menu, path, b"edlin\rc\r")
                    self.assertEqual(options.returncode, 0, options.stdout.decode(errors="replace"))
                built = self.pickmate(["build", "C"], menu, path)
                self.assertEqual(built.returncode, 0, built.stderr.decode(errors="replace"))
                self.assertEqual(find_file(menu, SET_OPTIONS_BATCH).read_bytes(), shipped, "the builder kept it")

                # F1 in the utility sub-menu; the prompt then runs the batch file the menu typed for it.
                result = run_dosbox(menu, ["call @CMENU F10"], [Keys.F(1), Keys.SPACE, Keys.END_PROGRAM],
                                    finish_at_prompt=True)
                screens = result.snapshots[:3]
                self.assertEqual(len(screens), 3, result.final.text())
                self.assertIsNotNone(screens[0].find("Set Options"), screens[0].text())
                self.assertIsNone(screens[0].find("Rebuild"), "a Linux program cannot run under DOS")
                for text in at_pause:
                    self.assertIsNotNone(screens[1].find(text), screens[1].text())
                self.assertIsNotNone(screens[2].find(UTILITIES), screens[2].text())
                self.assertIsNone(screens[2].find("Word Processing"), "back at the utility sub-menu")
                self.assertIsNone(result.final.find("Bad command"), result.final.text())
                self.assertIsNone(result.final.find("Illegal command"), result.final.text())
                if options_set:
                    self.assertIsNotNone(find_file(menu, "@TASK.COM"), "#OPT.BAT copied the task program")


class ExampleDefinition(unittest.TestCase):
    def test_every_text_of_the_example_fits_its_field(self) -> None:
        widths = {"TITLE": 46, "SUBTL": 46, "HEAD": 70}
        for line in (SOURCE_ROOT / "examples" / "@CMENU.PCL").read_text(encoding="cp437").splitlines():
            key, equals, value = line.partition("=")
            if line.startswith("*") or not equals:
                continue
            key = key.split("/")[0].upper()
            width = widths.get(key, widths["HEAD"] if key.endswith("HEAD") else 30)
            if key != "EXIT":
                with self.subTest(line=line):
                    self.assertLessEqual(len(value), width)


if __name__ == "__main__":
    unittest.main()
