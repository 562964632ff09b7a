#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default) from the seed corpus in tests/fuzz/corpus.
# New inputs found go to a scratch corpus, so the repository stays as it is.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
folder="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$folder" -DPICKMATE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$folder" -j "$(nproc 2>/dev/null || echo 2)" --target definition_reader_fuzz menu_program_patch_fuzz line_reader_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Failing inputs are kept where a developer can replay them: TARGET FILE.
artifacts="$folder/artifacts"
rm -rf "$artifacts"
mkdir -p "$artifacts"
run_target() {
  target=$1
  seeds=$2
  mkdir -p "$work/$target"
  cp "$seeds"/* "$work/$target/" 2>/dev/null || true
  shift 2
  for extra in "$@"; do [ -f "$extra" ] && cp "$extra" "$work/$target/"; done
  echo "== $target for ${seconds}s"
  "$folder/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=1024 -max_len=70000 \
    -artifact_prefix="$artifacts/" "$work/$target" 2>&1 | grep -E '^(#[0-9]+.*DONE|Done|==[0-9]+==ERROR|SUMMARY|==[0-9]+== ERROR)' || true
  if [ -n "$(ls "$artifacts")" ]; then
    echo "$target found a failing input:" >&2
    ls "$artifacts" >&2
    exit 1
  fi
}
run_target definition_reader_fuzz "$root/tests/fuzz/corpus/definition" "$root/examples/@CMENU.PCL"
run_target menu_program_patch_fuzz "$root/tests/fuzz/corpus/template" "$root/build/dos/pk.com"
run_target line_reader_fuzz "$root/tests/fuzz/corpus/lines"
