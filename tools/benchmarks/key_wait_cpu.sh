#!/bin/sh
# CPU time the builder uses while it waits 2 s for a key at the pause prompt,
# in a real pseudo-terminal. PFIX is unset, so it reaches the prompt at once.
# A wait that sleeps in the kernel shows 0 ms; a spinning one about 2000 ms.
#   usage: tools/benchmarks/key_wait_cpu.sh [path/to/builder]
set -eu
builder=${1:-build/builder/builder}
exec python3 - "$builder" <<'PY'
import os, pty, select, sys, time

builder = os.path.abspath(sys.argv[1])
ticks = os.sysconf("SC_CLK_TCK")

def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / ticks  # utime + stime

def read_until(fd, text, seconds):
    seen, deadline = b"", time.time() + seconds
    while text not in seen and time.time() < deadline:
        if select.select([fd], [], [], 0.1)[0]:
            seen += os.read(fd, 4096)
    return text in seen

pid, fd = pty.fork()
if pid == 0:
    os.execve(builder, [builder], {"TERM": "xterm-256color"})
if not read_until(fd, "Press 'ENTER'".encode(), 5):
    sys.exit("the builder did not reach the pause prompt")
before = cpu_ms(pid)
time.sleep(2)
after = cpu_ms(pid)
os.write(fd, b"\r")
os.waitpid(pid, 0)
print(f"CPU time while waiting 2 s at the pause prompt: {after - before:.0f} ms")
PY
