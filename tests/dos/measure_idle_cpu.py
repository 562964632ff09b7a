"""Measures what an idle menu costs the host: the CPU time DOSBox uses over
a span of seconds with the built menu waiting for a key, with the task
program waiting for an answer, and with DOSBox waiting at its own DOS
prompt, one after the other in one run.

    PICKMATE_DOS_BUILD_DIR=build python3 tests/dos/measure_idle_cpu.py [--seconds 10] [--template PK.COM] [--task TASK.COM]

--template and --task measure another menu program template or task
program (for example an older build) in place of the built one. Prints one
line per case with the share of one host CPU. Not a test: the figure
depends on the host."""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from dosbox_harness import TASK_PROGRAM_NAME, TEMPLATE_NAME, lay_out_menu_directory, prepared_run  # noqa: E402
from menu_fixture import placeholders, sample_definition  # noqa: E402
from menu_patch import patch_menu_program  # noqa: E402

SETTLE_SECONDS = 3.0


def cpu_seconds(pid: int) -> float:
    """User and system time of a process so far."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(folder: Path, commands: list[str], seconds: float) -> float:
    """Share of one CPU that DOSBox uses while the commands leave it waiting."""
    with prepared_run(folder, commands, [], finish_at_prompt=not commands) as run:
        (run.tools / "KEYS.BIN").write_bytes(b"")       # no key ever comes
        process = subprocess.Popen(run.command(), cwd=run.scratch, env=run.environment,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            time.sleep(SETTLE_SECONDS)
            start = cpu_seconds(process.pid)
            time.sleep(seconds)
            used = cpu_seconds(process.pid) - start
        finally:
            process.kill()
            process.wait()
        return used / seconds


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--template", type=Path, help="another #PK.COM to measure")
    parser.add_argument("--task", type=Path, help="another #TASK.COM to measure")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="pickmate-idle-cpu-") as name:
        folder = Path(name)
        lay_out_menu_directory(folder)
        template = (arguments.template or folder / TEMPLATE_NAME).read_bytes()
        definition = sample_definition()
        (folder / "@CMENU.COM").write_bytes(patch_menu_program(template, definition, "@C"))
        for file_name, data in placeholders(definition, "@C").items():
            (folder / file_name).write_bytes(data)
        if arguments.task:
            (folder / TASK_PROGRAM_NAME).write_bytes(arguments.task.read_bytes())
        cases = [("DOSBox at its DOS prompt", []), ("DOSBox with the menu waiting", ["call @CMENU"]),
                 ("DOSBox with #TASK waiting", ["#TASK YN Copy the reports?"])]
        for label, commands in cases:
            share = measure(folder, commands, arguments.seconds)
            print(f"{label:32s} {100 * share:6.1f} % of one CPU over {arguments.seconds:g} s")


if __name__ == "__main__":
    main()
