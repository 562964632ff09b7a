#!/bin/sh
# Builds Pickmate and runs every test: first a normal build, then each
# libFuzzer target for a bounded time (FUZZ_SECONDS, 60 by default), then the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/tools/install-dependencies.sh"

"$root/tools/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" --timeout 300

FUZZ_SECONDS=${FUZZ_SECONDS:-60} "$root/tools/fuzz.sh"

"$root/tools/build.sh" "$root/build-sanitize" -DPICKMATE_SANITIZE=ON
# The DOS programs are the same bytes in both builds; their DOSBox runs need not repeat.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" --timeout 300 -LE dosbox
