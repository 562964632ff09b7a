#!/bin/sh
# How long the preview takes to end after Ctrl-] and after SIGTERM while the
# menu program runs one REP LODSB of four thousand million reads, in a real
# pseudo-terminal: the goal is 100 ms. Best and worst of five tries each.
#   usage: tools/benchmarks/stop_latency.sh [build folder]
set -eu
build=${1:-build}
exec python3 - "$build/pickmate/pickmate" "$build/tests/pc/programs/long_repeat.com" <<'PY'
import os, pty, select, shutil, signal, sys, tempfile, time

pickmate, program = (os.path.abspath(p) for p in sys.argv[1:3])

def read_until(fd, text, seconds):
    seen, deadline = b"", time.time() + seconds
    while text not in seen and time.time() < deadline:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                seen += os.read(fd, 65536)
            except OSError:
                break
    return text in seen

def one(ending):
    folder = tempfile.mkdtemp()
    try:
        shutil.copy(program, os.path.join(folder, "@CMENU.COM"))
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(folder)
            os.execve(pickmate, [pickmate, "preview", "C"], {"TERM": "xterm-256color", "HOME": folder})
        if not read_until(fd, b"ends the preview", 10):
            sys.exit("the preview did not start")
        time.sleep(0.1)  # well inside the REP
        asked = time.monotonic()
        if ending == "Ctrl-]":
            os.write(fd, b"\x1d")
        else:
            os.kill(pid, signal.SIGTERM)
        while True:
            if select.select([fd], [], [], 0.01)[0]:
                try:
                    os.read(fd, 65536)
                except OSError:
                    pass
            done, _ = os.waitpid(pid, os.WNOHANG)
            if done:
                return (time.monotonic() - asked) * 1000
    finally:
        shutil.rmtree(folder)

for ending in ("Ctrl-]", "SIGTERM"):
    times = sorted(one(ending) for _ in range(5))
    print(f"{ending}: ended in {times[0]:.0f} to {times[-1]:.0f} ms")
PY
