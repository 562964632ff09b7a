#!/bin/sh
# Builds the programs of Pickmate alone (pickmate, builder, options, the DOS
# programs and the manual page: no tests, no header probes) as a Release
# build in build-demo/, installs it into build-demo/demo-prefix/ (the
# layout of any install: bin/pickmate, libexec/pickmate/, share/pickmate/),
# and with that pickmate builds the menu systems of demo/: made from the
# bundled example when there is no demo/ yet, else built as they are, so
# their edits are kept. tools/test.sh builds everything, in build/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-dependencies.sh"
"$root/tools/build.sh" "$root/build-demo" -DCMAKE_BUILD_TYPE=Release -DPICKMATE_TESTS=OFF -DPICKMATE_HEADER_CHECKS=OFF

prefix="$root/build-demo/demo-prefix"
rm -rf "$prefix"
cmake --install "$root/build-demo" --prefix "$prefix" >/dev/null
exec "$root/tools/demo_menu.sh" "$prefix/bin/pickmate" "$root/demo"
