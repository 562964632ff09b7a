#!/bin/sh
# How often 'pickmate preview --watch' wakes while nobody types or saves,
# and how soon it starts the build after a save: the preview runs in a real
# pseudo-terminal under strace, in a folder fresh from 'pickmate new' and
# 'pickmate build C', idle for IDLE seconds (10 by default), then the
# definition is saved once. Counts the poll(2) calls and the reads that
# found nothing (EAGAIN) while idle, and the time from the save to the
# builder's start. Not a test: the figures are for reading.
#   usage: [IDLE=10] tools/benchmarks/watch_wakeups.sh [path/to/pickmate]
set -eu
command -v strace >/dev/null || { echo "needs strace (tools/install-dependencies.sh installs it)" >&2; exit 1; }
pickmate=$(cd "$(dirname "${1:-build/pickmate/pickmate}")" && pwd)/$(basename "${1:-build/pickmate/pickmate}")
work=$(mktemp -d "${TMPDIR:-/tmp}/pickmate-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$pickmate" new "$work/menu" >/dev/null
(cd "$work/menu" && "$pickmate" build C >/dev/null)
exec python3 - "$pickmate" "$work" "${IDLE:-10}" <<'PY'
import os, pty, re, select, sys, time

pickmate, work, idle = sys.argv[1], sys.argv[2], float(sys.argv[3])
trace = os.path.join(work, "trace")
os.chdir(os.path.join(work, "menu"))
pid, fd = pty.fork()
if pid == 0:
    os.execvpe("strace", ["strace", "-f", "-tt", "-e", "trace=poll,read,execve", "-o", trace,
                          pickmate, "preview", "--watch", "C"], dict(os.environ, TERM="xterm"))

def drain(seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                os.read(fd, 65536)
            except OSError:
                return

drain(2)  # the menu drawn
with open(trace) as f:
    before = f.read().count("\n")
drain(idle)
with open(trace) as f:
    idle_lines = f.read().splitlines()[before:]
saved = time.time()
with open("@CMENU.PCL", "r+b") as definition:  # written in place and closed, as an editor saves
    data = definition.read()
    definition.seek(0)
    definition.write(data)
drain(3)
os.write(fd, b"\x1d")  # Ctrl-] ends the preview, and strace with it
drain(2)
os.waitpid(pid, 0)
polls = sum(" poll(" in line for line in idle_lines)
empty = sum("EAGAIN" in line for line in idle_lines)
print(f"idle {idle:.0f} s: {polls} poll calls, {empty} reads that found nothing")
with open(trace) as f:
    lines = f.read().splitlines()
starts = [line for line in lines if "execve(" in line and "builder" in line]
if starts:
    clock = re.search(r"(\d+):(\d+):(\d+\.\d+)", starts[0])
    h, m, s = int(clock[1]), int(clock[2]), float(clock[3])
    local = time.localtime(saved)
    saved_of_day = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + (saved % 1)
    print(f"the build started {(h * 3600 + m * 60 + s - saved_of_day) * 1000:.0f} ms after the save")
else:
    print("no build started after the save")
PY
