#!/bin/sh
# The speeds the tests once bounded, as figures to read: each test below
# records its timings (gtest's RecordProperty) and asserts none, so a busy
# machine cannot fail it. This runs them RUNS times (9 by default) and
# prints each figure's median, lowest and highest. Not a test.
#
#   bell flood endings   how soon the preview ends on Ctrl-], SIGTERM, SIGHUP
#                        and SIGINT while its PC rings bells without a pause
#                        (the tests used to ask for under 100 ms)
#   key wait woken       how soon a signal ends a console's blocked key wait
#                        (under 2 s)
#   quiet run look       how long the first look at a running program takes
#                        (under 100 ms)
#   second build         a build in a folder whose other build waits at its
#                        closing pause (under 4 s)
#   10 MB echo           a build echoing a 10 MB definition (under 30 s)
#
#   [RUNS=9] tools/benchmarks/test_figures.sh [build folder]   (build/ by default)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-9}
work=$(mktemp -d "${TMPDIR:-/tmp}/pickmate-figures-XXXXXX")
trap 'rm -rf "$work"' EXIT

measure() {  # binary, gtest filter
  for run in $(seq "$runs"); do
    "$build/tests/$1" --gtest_filter="$2" --gtest_output="json:$work/${1#*/}-$run.json" >/dev/null ||
      { echo "$1 $2 failed" >&2; exit 1; }
  done
}

measure pc_tests 'PreviewOnTerminal.ABellFloodRingsOnceAFrameAndEndsAtOnce'
measure pty/pty_tests 'TerminalBreak.ASignalWakesABlockedKeyWaitAndEndsIt'
measure platform_tests 'QuietRun.LookedAtWithoutWaitingUntilItEnds'
measure robustness_tests 'ParallelBuilds.NoWaitForTheOtherBuildsClosingPause:HostileDefinition.TenMegabytesEchoedInSmallMemory'

python3 - "$work" "$runs" <<'PY'
import json, pathlib, statistics, sys

work, runs = pathlib.Path(sys.argv[1]), sys.argv[2]
# gtest's own fields of a test; every other field is a recorded figure.
own = {"name", "file", "line", "status", "result", "timestamp", "time", "classname", "failures", "value_param",
       "type_param"}
figures = {}
for report in sorted(work.glob("*.json")):
    for suite in json.loads(report.read_text())["testsuites"]:
        for test in suite["testsuite"]:
            for key, value in test.items():
                if key not in own:
                    figures.setdefault(f"{suite['name']}.{test['name']} {key}", []).append(float(value))
print(f"{runs} runs each: median (lowest .. highest)")
for name, values in figures.items():
    print(f"  {name}: {statistics.median(values):g} ({min(values):g} .. {max(values):g})")
PY
