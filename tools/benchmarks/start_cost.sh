#!/bin/sh
# What a shot costs beside a start of pickmate, and a start beside /bin/true:
# CPU time of whole processes in pairs (paired_cpu.py), in a folder fresh
# from 'pickmate new' and 'pickmate build C'; then the libraries loaded and
# the dynamic loader's relocations of 'pickmate --version'.
# Not a test: the figures are for reading.
#   usage: [RUNS=21] tools/benchmarks/start_cost.sh [path/to/pickmate]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
pickmate=$(cd "$(dirname "${1:-build/pickmate/pickmate}")" && pwd)/$(basename "${1:-build/pickmate/pickmate}")
work=$(mktemp -d "${TMPDIR:-/tmp}/pickmate-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$pickmate" new "$work/menu" >/dev/null
(cd "$work/menu" && "$pickmate" build C >/dev/null)
runs=${RUNS:-21}
pairs() { python3 "$here/paired_cpu.py" --runs "$runs" --batch 20 --cwd "$work/menu" "$@"; }
pairs "$pickmate shot C -o x.bin" "$pickmate --version"
pairs "$pickmate --version" /bin/true
echo "libraries of pickmate --version: $(ldd "$pickmate" | awk '{print $1}' | tr '\n' ' ')"
LD_DEBUG=statistics "$pickmate" --version 2>&1 >/dev/null | grep -E 'number of relocations:|relative relocations' | sed 's/^ *[0-9]*: *//'
