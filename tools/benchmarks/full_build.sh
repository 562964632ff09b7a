#!/bin/bash
# A full build measured as a whole process, next to a plain shell script that
# does the same file work: all 11 menus with 10 choices each, a 16 KB
# template. Reports the wall time of interleaved runs of both (median and
# spread, and the ratio within each pair), peak memory from /usr/bin/time -v,
# system calls from strace -c -f, and the builder's system calls by phase
# from a full strace -f trace. Not a test: the figures are for reading.
#
#   [RUNS=15] tools/benchmarks/full_build.sh [build folder]   (build/ by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
builder="$build/builder/builder"
template="$build/dos/pk.com"
for tool in /usr/bin/time strace; do
  command -v "$tool" >/dev/null || { echo "needs $tool (tools/install-dependencies.sh installs it)" >&2; exit 1; }
done
[ -x "$builder" ] && [ -f "$template" ] || { echo "build first: $builder, $template" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pickmate-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The shipped menu program padded to 16 KB; its table stays where it is.
lay_out() {
  mkdir -p "$1"
  head -c 16384 /dev/zero > "$1/#PK.COM"
  dd if="$template" of="$1/#PK.COM" conv=notrunc status=none
  {
    for menu in 01 02 03 04 05 06 07 08 09 10; do
      echo "F${menu}HEAD=Sub-menu $menu"
      for choice in 01 02 03 04 05 06 07 08 09 10; do echo "F${menu}F${choice}=Sub-menu $menu choice $choice"; done
    done
    # Main-menu choices last, so that each keeps its own batch file: 110 in all.
    echo "HEAD=Main menu"
    for choice in 01 02 03 04 05 06 07 08 09 10; do echo "F${choice}=Main menu choice $choice"; done
  } | sed 's/$/\r/' > "$1/@CMENU.PCL"
}

# The same 110 placeholders and the copy, by the shell: printf and cp.
cat > "$work/plain.sh" <<'PLAIN'
#!/bin/sh
set -eu
cp '#PK.COM' '@CMENU.COM'
blank='Echo \377\r\n'
notice='Echo    \311\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\273\r\nEcho    \272 This Option has not been implemented yet. \272\r\nEcho    \310\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\315\274\r\n'
placeholder() {  # file, key label, text, restart line
  printf "Echo Off\r\nCls\r\nEcho \311\315\315\315\315\315\273\r\nEcho \272 %s\272  %s\r\nEcho \310\315\315\315\315\315\274\r\n$blank$notice${blank}Pause\r\n%s\r\n\032" \
    "$2" "$3" "$4" > "$1"
}
label() { if [ "$1" = 10 ]; then echo "F10 "; else echo "F${1#0}  "; fi; }
for c in 01 02 03 04 05 06 07 08 09 10; do
  placeholder "@C$c.BAT" "$(label $c)" "Main menu choice $c" "Call @CMENU"
  for m in 01 02 03 04 05 06 07 08 09 10; do
    placeholder "@C$m@C$c.BAT" "$(label $c)" "Sub-menu $m choice $c" "Call @CMENU F$m"
  done
done
PLAIN

runs=${RUNS:-15}

# One run of the command in a folder laid out beforehand; prints its wall
# time in microseconds. Both commands pay the same subshell and pipe.
timed_run() {
  local folder=$1; shift
  local start end
  start=${EPOCHREALTIME/./}
  (cd "$folder" && printf '\r' | PFIX=@C "$@" >/dev/null)
  end=${EPOCHREALTIME/./}
  echo $((end - start))
}

# The median and the spread (lowest and highest) of numbers, one a line.
summary() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "median %.3f  spread %.3f .. %.3f  (%d runs)\n", m, v[1], v[NR], NR }'; }

# Interleaved pairs, the order within a pair alternating, so that a change of
# machine load falls on both alike; the ratio is taken within each pair.
: > "$work/pairs"
for run in $(seq "$runs"); do
  lay_out "$work/b$run"; lay_out "$work/s$run"
  if [ $((run % 2)) = 1 ]; then
    b=$(timed_run "$work/b$run" "$builder"); s=$(timed_run "$work/s$run" /bin/sh "$work/plain.sh")
  else
    s=$(timed_run "$work/s$run" /bin/sh "$work/plain.sh"); b=$(timed_run "$work/b$run" "$builder")
  fi
  echo "$b $s" >> "$work/pairs"
  rm -rf "$work/b$run" "$work/s$run"
done
echo "full build, whole process until the pause prompt is answered from a pipe:"
printf '  builder ms      '; awk '{ print $1 / 1000 }' "$work/pairs" | summary
printf '  plain shell ms  '; awk '{ print $2 / 1000 }' "$work/pairs" | summary
printf '  builder / shell '; awk '{ print $1 / $2 }' "$work/pairs" | summary

# Runs one command in a fresh folder; prints peak KB and system calls.
measure() {
  local name=$1; shift
  local timed="$work/$name-timed" traced="$work/$name-traced"
  lay_out "$timed"; lay_out "$traced"
  (cd "$timed" && printf '\r' | PFIX=@C /usr/bin/time -v -o "$work/$name.time" "$@" >/dev/null)
  (cd "$traced" && printf '\r' | PFIX=@C strace -c -f -o "$work/$name.strace" "$@" >/dev/null)
  local peak calls
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$name.time")
  calls=$(awk '$NF == "total" { print $4 }' "$work/$name.strace")
  printf '%-14s %14s %14s\n' "$name" "$peak" "$calls"
}

printf '%-14s %14s %14s\n' "run" "peak RSS (KB)" "system calls"
measure builder "$builder"
measure plain-shell /bin/sh "$work/plain.sh"

# Both must have made the same files, or the comparison says nothing.
batch_files=$(find "$work/builder-timed" -name '@C*.BAT' | wc -l)
for file in "$work"/builder-timed/@C*.BAT; do
  cmp -s "$file" "$work/plain-shell-timed/$(basename "$file")" || { echo "differs: $(basename "$file")" >&2; exit 1; }
done
cmp -s "$work/builder-timed/@CMENU.COM" "$work/builder-timed/#PK.COM" && { echo "the builder did not patch" >&2; exit 1; }
echo "both wrote the same $batch_files batch files; the builder's @CMENU.COM is the patched 16 KB copy"
echo "most frequent system calls of the builder:"
awk 'NR > 2 && $NF != "total" && $1 !~ /^-/ { print "  " $NF, $4 }' "$work/builder.strace" \
  | sort -k2 -n -r | head -6

# The builder's system calls by phase, from a full trace: each phase begins
# at the first call on its file (the definition, the template, the copy
# opened again for the patch, the first temporary name of a batch file); the
# end begins at the first terminal read or write after the batch files.
lay_out "$work/phases"
(cd "$work/phases" && printf '\r' | PFIX=@C strace -f -o "$work/builder.trace" "$builder" >/dev/null)
echo "system calls of the builder by phase (strace -f):"
awk -v files="$batch_files" '
  / resumed>/ || /^[0-9]+ +\+\+\+/ || /^[0-9]+ +---/ { next }
  phase == "" { phase = "start" }
  /openat\(AT_FDCWD, "@CMENU.PCL"/ && phase == "start" { phase = "definition" }
  /openat\(AT_FDCWD, "#PK.COM"/ && phase == "definition" { phase = "copy" }
  /openat\(AT_FDCWD, "@CMENU.COM"/ { if (++copies == 2) phase = "patch" }
  /\.pickmate-new\./ && phase == "patch" { phase = "batch files" }
  /(write\(1,|read\(0,)/ && phase == "batch files" { phase = "end" }
  { if (!(phase in count)) order[++phases] = phase; count[phase]++ }
  END {
    for (i = 1; i <= phases; i++) printf "  %-12s %6d\n", order[i], count[order[i]]
    printf "  %.2f per batch file (%d files)\n", count["batch files"] / files, files
  }' "$work/builder.trace"
