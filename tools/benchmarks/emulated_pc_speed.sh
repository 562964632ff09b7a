#!/bin/sh
# The emulated PC's speed: 'pickmate shot C' with 10,000 presses of Down,
# CPU time in pairs against another pickmate (a build of main, say), in a
# folder fresh from 'pickmate new' and 'pickmate build C'; both must write
# the same .bin. Not a test: the figures are for reading.
#   usage: [RUNS=11] tools/benchmarks/emulated_pc_speed.sh BASELINE_PICKMATE [path/to/pickmate]
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BASELINE_PICKMATE [path/to/pickmate]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
baseline=$(absolute "$1")
pickmate=$(absolute "${2:-build/pickmate/pickmate}")
work=$(mktemp -d "${TMPDIR:-/tmp}/pickmate-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$pickmate" new "$work/menu" >/dev/null
cd "$work/menu"
"$pickmate" build C >/dev/null
keys=$(yes Down | head -n 10000 | tr '\n' ' ')
printf '%s' "$keys" > keys
"$pickmate" shot C --time 09:30 --keys "$keys" -o this.bin
"$baseline" shot C --time 09:30 --keys "$keys" -o baseline.bin
cmp this.bin baseline.bin && echo "same .bin from both"
# The keys as one argument, without a shell: through a small runner.
cat > run.sh <<'RUN'
#!/bin/sh
exec "$1" shot C --time 09:30 --keys "$(cat keys)" -o out.bin
RUN
chmod +x run.sh
python3 "$here/paired_cpu.py" --runs "${RUNS:-11}" -- "./run.sh $pickmate" "./run.sh $baseline"
