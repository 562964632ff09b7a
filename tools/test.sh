#!/bin/sh
# Builds Pickmate and runs every test: first a normal build with GCC, then
# the suite built with clang as a Release build, then each libFuzzer target
# for a bounded time (FUZZ_SECONDS, 60 by default), then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer. A compiler warning fails
# the build in each of them.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/tools/install-dependencies.sh"

"$root/tools/build.sh" "$root/build" -DPICKMATE_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" --timeout 300

# The DOS programs are the same bytes in every build; their DOSBox runs need not repeat.
# This build is a Release one (-O3), so that an optimizing build stays free of warnings too.
CC=clang CXX=clang++ "$root/tools/build.sh" "$root/build-clang" -DPICKMATE_WERROR=ON -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build-clang" --output-on-failure -j "$jobs" --timeout 300 -LE dosbox

FUZZ_SECONDS=${FUZZ_SECONDS:-60} "$root/tools/fuzz.sh"

"$root/tools/build.sh" "$root/build-sanitize" -DPICKMATE_SANITIZE=ON -DPICKMATE_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" --timeout 300 -LE dosbox
