#!/bin/sh
# Configures and builds Pickmate in the folder given (build/ by default);
# any further arguments go to CMake's configure step.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-"$root/build"}
[ $# -gt 0 ] && shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$folder" -j "$jobs"
