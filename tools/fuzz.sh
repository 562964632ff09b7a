#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default) from the seed corpus in tests/fuzz/corpus.
# New inputs found go to a scratch corpus, so the repository stays as it is.
# pc_program_fuzz has a time limit of a few seconds an input (PC_FUZZ_TIMEOUT,
# 5 by default): a program that keeps the host busy far beyond its budget is
# a finding, as a crash is.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
folder="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$folder" -DPICKMATE_FUZZ=ON -DPICKMATE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$folder" -j "$(nproc 2>/dev/null || echo 2)" --target definition_reader_fuzz menu_program_patch_fuzz line_reader_fuzz \
  check_matches_build_fuzz pc_program_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Failing inputs are kept where a developer can replay them: TARGET FILE.
artifacts="$folder/artifacts"
rm -rf "$artifacts"
mkdir -p "$artifacts"
run_target() {
  target=$1
  seeds=$2
  timeout=$3
  mkdir -p "$work/$target"
  shift 3
  # The seeds and the further files given, each where it is there.
  for seed in "$seeds"/* "$@"; do
    if [ -f "$seed" ]; then cp "$seed" "$work/$target/"; fi
  done
  echo "== $target for ${seconds}s"
  log="$work/$target.log"
  status=0
  "$folder/tests/fuzz/$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=1024 -max_len=70000 \
    -artifact_prefix="$artifacts/" "$work/$target" >"$log" 2>&1 || status=$?
  # The summary lines only; a run without them prints nothing here.
  sed -n -E '/^(#[0-9]+.*DONE|Done|==[0-9]+==ERROR|SUMMARY|==[0-9]+== ERROR)/p' "$log"
  if [ "$status" -ne 0 ]; then
    echo "$target failed with status $status; its output:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  if [ -n "$(ls "$artifacts")" ]; then
    echo "$target found a failing input:" >&2
    ls "$artifacts" >&2
    exit 1
  fi
}
# libFuzzer's own limit an input (1200 s) for the others.
run_target definition_reader_fuzz "$root/tests/fuzz/corpus/definition" 1200 "$root/examples/@CMENU.PCL"
run_target menu_program_patch_fuzz "$root/tests/fuzz/corpus/template" 1200 "$root/build/dos/pk.com"
run_target line_reader_fuzz "$root/tests/fuzz/corpus/lines" 1200
run_target check_matches_build_fuzz "$root/tests/fuzz/corpus/check" 1200
run_target pc_program_fuzz "$root/tests/fuzz/corpus/pc_programs" "${PC_FUZZ_TIMEOUT:-5}"
