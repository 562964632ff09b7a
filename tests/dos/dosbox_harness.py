"""Runs real DOS programs in a headless DOSBox and reads back what a user sees.

A run mounts a directory of yours as drive C: (and more folders as further
drives if you like), makes C: current, runs your command lines there as the
lines of a batch file, and ends DOSBox. Keys are typed by KEYFEED.COM, a
resident test tool that hands over one scripted key each time a program is
idle at a key wait with the BIOS buffer empty, and takes a snapshot of the
screen at that moment. After your lines SNAPOUT.COM writes all snapshots
out, plus one of the screen and keyboard buffer as your last program left
them.

    from dosbox_harness import run_dosbox, Keys, lay_out_menu_directory

    lay_out_menu_directory(folder)                # #PK.COM, #TASK.COM, #CANCEL.BAT
    result = run_dosbox(folder, ["@CMENU"], [Keys.F(3), Keys.ESC])
    screen = result.snapshots[0]                  # the screen at the first key wait
    screen.row_text(4), screen.attr(4, 10)        # rows and columns from 0
    result.final.keyboard_text()                  # what is left in the buffer

Rules worth knowing:
- Commands are the lines of a batch file run from C:\\; call another batch
  file with "call NAME" when later lines must still run. The command
  processor takes a leading "@" as the echo-off sign, so start a program
  whose name begins with "@" as "call @CMENU".
- Each snapshot is the screen at one key wait, before the key is typed:
  snapshots[i] is what the user saw when typing keys[i]. The script may
  also move or set the clock (Keys.advance_ticks, Keys.set_ticks), move
  and click the mouse (Keys.mouse, Keys.click, with mouse=True), press
  Ctrl-Break (Keys.CTRL_BREAK, as the BIOS handles it: break flag, INT 1Bh,
  key word 0000h), have DOS find a Ctrl-C (Keys.DOS_CTRL_C) and paint the
  screen over after the next key (Keys.PAINT, read back with
  Screen.rows_written); those words take no snapshot of their own. A wait after the
  script is used up is snapshotted too and then blocks until the timeout, so
  end every script with keys that let the programs finish, or with
  Keys.END_PROGRAM, which makes the waiting program exit with code 255.
- Keys that a program stuffs into the BIOS buffer are read before the next
  scripted key, so a menu that types a batch file name for the command
  processor is not disturbed.
- A line "t:\\snapout NAME" writes the screen as it is at that point into
  NAME on drive C:; read_snapshot_file reads it back.
- A line "t:\\setmode 50" (or 43, 28, 40, 02, 83, 75, P1, B0, B1; see
  setmode.asm) puts the screen into that text mode, page or blink state;
  "t:\\dostime >NAME" writes the time of day as DOS tells it (HH:MM).
- DOSBox runs headless (SDL dummy video), without sound, at max cycles, with
  its own HOME, config and scratch folder, so runs can go in parallel; the
  machine is an S3 VGA unless you name another (machine="hercules").
- Without mouse=True there is no mouse driver (INT 33h is empty); with
  old_mouse=True the driver does not know function 21h; with
  xt_keyboard=True the BIOS has no INT 16h function 05h; with
  dos_version_320=True DOS says it is 3.20; with drive_not_ready=True every
  DOS open meets a critical error (see keyfeed.asm).

Programs: the built DOS programs are taken from the CMake build tree named
by the environment variable PICKMATE_DOS_BUILD_DIR (dos/pk.com,
dos/task.com, dos/cancel.bat, tests/dos/tools/*.com); without it they are
assembled from the sources with nasm into a cache folder.
"""

from __future__ import annotations

import contextlib
import os
import shutil
import struct
import subprocess
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

SOURCE_ROOT = Path(__file__).resolve().parents[2]
COLUMNS = 80
ROWS = 25
MAX_ROWS = 50
SNAP_BYTES = 8192
SCREEN_BYTES = COLUMNS * MAX_ROWS * 2
HEADER_BYTES = 16
BIOS_KEYBOARD_BUFFER = 0x1E
PAINT_ROW = b"\xfe\x07" * COLUMNS

# The system's DOS programs by their names in the build tree, and their
# names in a menu directory.
TEMPLATE_NAME = "#PK.COM"
TASK_PROGRAM_NAME = "#TASK.COM"
CANCEL_BATCH_NAME = "#CANCEL.BAT"
_SYSTEM_PROGRAMS = {"pk.com": TEMPLATE_NAME, "task.com": TASK_PROGRAM_NAME, "cancel.bat": CANCEL_BATCH_NAME}
TEST_TOOLS = ("keyfeed.com", "snapout.com", "setmode.com", "dostime.com")
# The build tree keeps each program in the folder that holds its source
# (NAME.asm, or the file itself).
_PROGRAM_FOLDERS = {**dict.fromkeys(_SYSTEM_PROGRAMS, "dos"), **dict.fromkeys(TEST_TOOLS, "tests/dos/tools")}


# Code page 437 shows the bytes below 32 and 127 as glyphs, not controls.
_LOW_GLYPHS = "\u0000\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c" \
              "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"


def screen_text(data: bytes) -> str:
    """Screen bytes as the user sees them in code page 437."""
    text = data.decode("cp437")
    return "".join(_LOW_GLYPHS[ord(c)] if ord(c) < 32 else "\u2302" if c == "\x7f" else c for c in text)


class Keys:
    """Key words as INT 16h function 00h returns them: scan << 8 | character."""

    ENTER = 0x1C0D
    ESC = 0x011B
    SPACE = 0x3920
    UP = 0x4800
    DOWN = 0x5000
    HOME = 0x4700
    END = 0x4F00
    END_PROGRAM = 0xFFFF
    CTRL_BREAK = 0xFFFC  # as the keyboard BIOS handles it; takes no snapshot
    CTRL_C = 0x2E03
    _ADVANCE_TICKS = 0xFFFE
    _MOUSE = 0xFFFD
    _SET_TICKS = 0xFFFB
    PAINT = 0xFFFA           # the next key's screen is painted over once it is handed over
    _CLICK = 0xFFF9
    DOS_CTRL_C = 0xFFF8      # DOS found a Ctrl-C: its next INT 21h call calls INT 23h first
    MOUSE_LEFT = 1
    MOUSE_RIGHT = 2

    @staticmethod
    def F(number: int) -> int:
        """F1..F10."""
        if not 1 <= number <= 10:
            raise ValueError(f"no key F{number}")
        return (0x3A + number) << 8

    @staticmethod
    def advance_ticks(ticks: int) -> list[int]:
        """Moves the BIOS tick count (18.2 per second) forward, in steps of one word."""
        steps = []
        while ticks > 0:
            steps += [Keys._ADVANCE_TICKS, min(ticks, 0xFFFF)]
            ticks -= 0xFFFF
        return steps

    @staticmethod
    def set_ticks(ticks: int) -> list[int]:
        """Sets the BIOS tick count."""
        return [Keys._SET_TICKS, ticks & 0xFFFF, ticks >> 16]

    @staticmethod
    def click(row: int, column: int, button: int = 1) -> list[int]:
        """A press and release over a cell, too quick for any poll to see held."""
        return [Keys._CLICK, column * 8, row * 8, button]

    @staticmethod
    def mouse(row: int, column: int, buttons: int = 0) -> list[int]:
        """The mouse pointer over a text cell, with the buttons held."""
        return [Keys._MOUSE, column * 8, row * 8, buttons]

    @staticmethod
    def text(characters: str) -> list[int]:
        """Plain characters, with scan code 0 (programs read only AL)."""
        return [ord(c) for c in characters.replace("\n", "\r")]


@dataclass
class Screen:
    """One snapshot: the text cells (80 columns, 25 to 50 rows), cursor,
    video mode and BIOS state."""

    cells: bytes
    cursor_row: int
    cursor_column: int
    cursor_start: int
    cursor_end: int
    video_mode: int
    keyboard: list[tuple[int, int]] = field(default_factory=list)
    rows: int = ROWS
    columns: int = COLUMNS
    char_height: int = 0
    bells: int = 0
    ticks: int = 0
    application_area: bytes = b""
    page: int = 0
    mode_register: int = 0
    video_control: int = 0
    midnight_flag: int = 0
    break_flag: int = 0
    attribute_mode: int = 0xFF
    mouse_resets: int = 0
    mouse_soft_resets: int = 0
    ega_only_calls: int = 0
    vectors: tuple[int, int, int] = (0, 0, 0)    # INT 1Bh, 23h, 24h as segment << 16 | offset

    @classmethod
    def from_record(cls, record: bytes) -> "Screen":
        meta = record[SCREEN_BYTES:]
        column, row, end, start, mode, _, head, tail, first, last = struct.unpack_from("<BBBBBBHHHH", meta)
        buffer = meta[14:14 + 32]
        rows_less_one, char_height, columns, bells, ticks = struct.unpack_from("<BBHHI", meta, 46)
        rows = rows_less_one + 1 if ROWS < rows_less_one + 1 <= MAX_ROWS else ROWS
        if (first, last) != (BIOS_KEYBOARD_BUFFER, BIOS_KEYBOARD_BUFFER + 32):
            raise ValueError(f"keyboard buffer moved to {first:#x}..{last:#x}")
        keys = []
        position = head
        while position != tail and len(keys) < 16:
            index = position - BIOS_KEYBOARD_BUFFER
            if not 0 <= index <= 30:
                raise ValueError(f"keyboard buffer head {position:#x} out of range")
            keys.append((buffer[index], buffer[index + 1]))
            position = first if position + 2 >= last else position + 2
        extra = struct.unpack_from("<BBBBBBHHH", meta, 72)
        vectors = tuple(offset | segment << 16 for offset, segment in struct.iter_unpack("<HH", meta[84:96]))
        return cls(record[:SCREEN_BYTES], row, column, start, end, mode, keys, rows, columns, char_height,
                   bells, ticks, bytes(meta[56:72]), *extra, vectors)

    def char(self, row: int, column: int) -> str:
        return screen_text(bytes([self.cells[(row * COLUMNS + column) * 2]]))

    def attr(self, row: int, column: int) -> int:
        return self.cells[(row * COLUMNS + column) * 2 + 1]

    def row_text(self, row: int) -> str:
        return screen_text(self.row_bytes(row))

    def row_bytes(self, row: int) -> bytes:
        return bytes(self.cells[row * COLUMNS * 2:(row + 1) * COLUMNS * 2:2])

    def attrs(self, row: int, column: int, count: int) -> list[int]:
        return [self.attr(row, c) for c in range(column, column + count)]

    def text(self) -> str:
        return "\n".join(self.row_text(r) for r in range(self.rows))

    def find(self, text: str) -> tuple[int, int] | None:
        """First (row, column) where text starts, or None."""
        for row in range(self.rows):
            column = self.row_text(row).find(text)
            if column >= 0:
                return row, column
        return None

    def find_all(self, text: str) -> list[tuple[int, int]]:
        return [(r, self.row_text(r).find(text)) for r in range(self.rows) if text in self.row_text(r)]

    @property
    def cursor_hidden(self) -> bool:
        return bool(self.cursor_start & 0x20)

    def keyboard_text(self) -> str:
        return "".join(chr(character) for character, _ in self.keyboard)

    def attrs_used(self) -> set[int]:
        """Every attribute on the shown rows."""
        return {self.attr(r, c) for r in range(self.rows) for c in range(COLUMNS)}

    @property
    def blink(self) -> bool:
        """Attribute bit 7 blinks, as the BIOS notes it at 40:65."""
        return bool(self.mode_register & 0x20)

    @property
    def no_clear(self) -> bool:
        return bool(self.video_control & 0x80)

    def rows_written(self) -> list[int]:
        """Rows that hold anything but the paint of Keys.PAINT."""
        return [r for r in range(ROWS) if self.cells[r * COLUMNS * 2:(r + 1) * COLUMNS * 2] != PAINT_ROW]

    @property
    def minute_of_day(self) -> int:
        """The time of day by the BIOS tick count, as DOS tells it, in minutes."""
        return (self.ticks * 5 * 65536 // 59659) // 6000


@dataclass
class RunResult:
    snapshots: list[Screen]
    final: Screen
    keys_typed: int
    keys_scripted: int
    script_used_up: bool
    snapshots_dropped: bool
    timed_out: bool
    output: str
    bells: int = 0


def dos_programs() -> dict[str, Path]:
    """Paths of the system's DOS programs and the test tools, by build-tree name."""
    build = os.environ.get("PICKMATE_DOS_BUILD_DIR")
    if build:
        paths = {name: Path(build) / folder / name for name, folder in _PROGRAM_FOLDERS.items()}
        missing = [str(p) for p in paths.values() if not p.exists()]
        if missing:
            raise FileNotFoundError(f"not built: {', '.join(missing)}")
        return paths
    return _assemble_into_cache()


def logo_skip() -> Path | None:
    """The library preloaded into DOSBox so that it boots without its logo's
    600 ms wait (tools/dosbox_logo_skip.cpp), from the build tree; without
    one, DOSBox waits as it would for a user."""
    build = os.environ.get("PICKMATE_DOS_BUILD_DIR")
    if not build:
        return None
    library = Path(build) / "tests/dos/tools/dosbox_logo_skip.so"
    if not library.exists():
        raise FileNotFoundError(f"not built: {library}")
    return library


def _assemble_into_cache() -> dict[str, Path]:
    cache = Path(tempfile.gettempdir()) / f"pickmate-dos-{os.getuid()}"
    cache.mkdir(exist_ok=True)
    paths = {}
    for name, folder in _PROGRAM_FOLDERS.items():
        source = SOURCE_ROOT / folder / name
        target = cache / name
        if source.suffix == ".com":
            source = source.with_suffix(".asm")
            subprocess.run(["nasm", "-f", "bin", "-I", f"{source.parent}/", "-o", str(target), str(source)],
                           check=True)
        else:
            shutil.copyfile(source, target)
        paths[name] = target
    return paths


def lay_out_menu_directory(folder: Path) -> None:
    """Copies the system's DOS programs under their DOS names into folder."""
    programs = dos_programs()
    folder.mkdir(parents=True, exist_ok=True)
    for name, dos_name in _SYSTEM_PROGRAMS.items():
        shutil.copyfile(programs[name], folder / dos_name)


def find_file(folder: Path, name: str) -> Path | None:
    """A file of folder by its DOS name, whatever case DOSBox gave it."""
    for entry in folder.iterdir():
        if entry.name.upper() == name.upper():
            return entry
    return None


_CONFIG = """\
[sdl]
output=surface
[dosbox]
machine={machine}
memsize=4
[render]
frameskip=0
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[sblaster]
sbtype=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[midi]
mpu401=none
mididevice=none
[dos]
keyboardlayout=none
[autoexec]
{autoexec}
"""


@dataclass
class PreparedRun:
    """A scratch folder with the tools, the script and the DOSBox config."""

    scratch: Path
    tools: Path
    config: Path
    environment: dict[str, str]

    def command(self) -> list[str]:
        return ["dosbox", "-conf", str(self.config)]


@contextlib.contextmanager
def prepared_run(drive_c: Path, commands: list[str], keys: list[int] = (), finish_at_prompt: bool = False,
                 machine: str = "svga_s3", mouse: bool = False, xt_keyboard: bool = False,
                 drives: dict[str, Path] | None = None, old_mouse: bool = False,
                 dos_version_320: bool = False, drive_not_ready: bool = False,
                 floppies: dict[str, Path] | None = None):
    """The files of one DOSBox run, removed afterwards; see run_dosbox."""
    drive_c = Path(drive_c).resolve()
    with tempfile.TemporaryDirectory(prefix="dosbox-run-") as scratch_name:
        scratch = Path(scratch_name)
        tools = scratch / "tools"
        tools.mkdir()
        programs = dos_programs()
        for name in TEST_TOOLS:
            shutil.copyfile(programs[name], tools / name.upper())
        finish = ["t:\\snapout t:\\snaps.bin", "exit"]
        if finish_at_prompt:
            keys = [*keys, *Keys.text("".join(line + "\r" for line in finish))]
        (tools / "KEYS.BIN").write_bytes(b"".join(struct.pack("<H", k) for k in keys))
        # The lines go into a batch file of their own: in the config file a
        # line starting with "#" would be a comment.
        lines = [*commands, *([] if finish_at_prompt else finish)]
        (tools / "RUN.BAT").write_bytes("".join(line + "\r\n" for line in lines).encode("cp437"))
        options = "".join(flag for flag, wanted in ((" /M", mouse or old_mouse), (" /O", old_mouse),
                                                    (" /X", xt_keyboard), (" /V", dos_version_320),
                                                    (" /E", drive_not_ready)) if wanted)
        autoexec = [
            f'mount c "{drive_c}"',
            *(f'mount {letter} "{Path(folder).resolve()}"' for letter, folder in (drives or {}).items()),
            *(f'imgmount {letter} "{Path(image).resolve()}" -t floppy' for letter, image in (floppies or {}).items()),
            f'mount t "{tools}"',
            "c:",
            f"t:\\keyfeed t:\\keys.bin{options}",
            "t:\\run.bat",
        ]
        config = scratch / "dosbox.conf"
        config.write_text(_CONFIG.format(autoexec="\n".join(autoexec), machine=machine))
        environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(scratch))
        if skip := logo_skip():
            environment["LD_PRELOAD"] = str(skip)
        yield PreparedRun(scratch, tools, config, environment)


def run_dosbox(drive_c: Path, commands: list[str], keys: list[int] = (),
               timeout: float = 120.0, finish_at_prompt: bool = False, **options) -> RunResult:
    """Runs commands in drive_c under DOSBox, typing keys; see the module text.

    With finish_at_prompt the lines end at the command prompt instead, which
    then reads what the programs left in the keyboard buffer and after it the
    scripted keys; the script is followed by the lines that finish the run.
    Options: machine (DOSBox machine type), mouse, old_mouse, xt_keyboard,
    dos_version_320, drive_not_ready, drives, a mapping of further drive
    letters to folders, and floppies, of drive letters to floppy images
    (imgmount -t floppy, written back as DOS writes to them).
    """
    with prepared_run(drive_c, commands, keys, finish_at_prompt, **options) as run:
        timed_out = False
        try:
            completed = subprocess.run(run.command(), cwd=run.scratch, env=run.environment,
                                       stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
            output = completed.stdout.decode(errors="replace") + completed.stderr.decode(errors="replace")
        except subprocess.TimeoutExpired as expired:
            timed_out = True
            output = (expired.stdout or b"").decode(errors="replace")
        dump = find_file(run.tools, "SNAPS.BIN")
        if dump is None:
            raise RuntimeError(f"DOSBox left no snapshots (timed out: {timed_out})\n{output}")
        return read_snapshot_file(dump.read_bytes(), timed_out, output)


def read_snapshot_file(data: bytes, timed_out: bool = False, output: str = "") -> RunResult:
    """The contents of a file that SNAPOUT wrote, e.g. from an extra SNAPOUT line."""
    if data[:6] != b"SNAPS1":
        raise RuntimeError("not a snapshot file")
    count, typed, scripted, flags, bells = struct.unpack_from("<HHHHH", data, 6)
    records = [data[HEADER_BYTES + i * SNAP_BYTES:HEADER_BYTES + (i + 1) * SNAP_BYTES] for i in range(count + 1)]
    if len(records[-1]) != SNAP_BYTES:
        raise RuntimeError("snapshot file is cut short")
    screens = [Screen.from_record(r) for r in records]
    return RunResult(screens[:-1], screens[-1], typed, scripted, bool(flags & 1), bool(flags & 2), timed_out, output,
                     bells)
