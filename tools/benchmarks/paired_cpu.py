#!/usr/bin/env python3
"""CPU time (user + system, the kernel's own accounting of each finished
child, in microseconds) of two whole commands run in turn, A B A B ..., so
that a change of the machine's speed falls on both alike; the ratio A/B is
taken within each pair. Prints each command's median and the ratio's
median with its lowest and highest. Not a test: the figures are for reading.

  paired_cpu.py [--runs N] [--batch K] [--cwd DIR] -- 'COMMAND A' 'COMMAND B'

--batch K runs each command K times in a row for one figure, for commands
of a millisecond or so, whose single runs the clock's grain would blur.
"""
import argparse
import os
import shlex
import statistics
import subprocess
import sys


def cpu_seconds(command, cwd, batch):
    total = 0.0
    for _ in range(batch):
        child = subprocess.Popen(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            sys.exit(f"{shlex.join(command)} ended with status {child.returncode}")
        total += usage.ru_utime + usage.ru_stime
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--batch", type=int, default=1)
    parser.add_argument("--cwd", default=".")
    parser.add_argument("a")
    parser.add_argument("b")
    options = parser.parse_args()
    a, b = shlex.split(options.a), shlex.split(options.b)
    cpu_seconds(a, options.cwd, 1)  # warm the caches for both
    cpu_seconds(b, options.cwd, 1)
    times_a, times_b, ratios = [], [], []
    for run in range(options.runs):
        # The order within a pair alternates as well.
        first, second = (a, b) if run % 2 == 0 else (b, a)
        t_first = cpu_seconds(first, options.cwd, options.batch)
        t_second = cpu_seconds(second, options.cwd, options.batch)
        t_a, t_b = (t_first, t_second) if run % 2 == 0 else (t_second, t_first)
        times_a.append(t_a / options.batch)
        times_b.append(t_b / options.batch)
        ratios.append(t_a / t_b if t_b > 0 else float("inf"))
    ms = lambda values: f"{statistics.median(values) * 1000:.3f} ms (min {min(values) * 1000:.3f}, max {max(values) * 1000:.3f})"
    print(f"A = {options.a}\n    cpu {ms(times_a)}")
    print(f"B = {options.b}\n    cpu {ms(times_b)}")
    print(f"A/B cpu: median {statistics.median(ratios):.3f}  min {min(ratios):.3f}  max {max(ratios):.3f}"
          f"  ({options.runs} pairs of {options.batch} run(s) each)")


if __name__ == "__main__":
    main()
