#!/bin/sh
# Builds Pickmate, installs this fresh build into build/demo-prefix/ (the
# layout of any install: bin/pickmate, libexec/pickmate/, share/pickmate/),
# and with that pickmate builds the menu systems of demo/: made from the
# bundled example when there is no demo/ yet, else built as they are, so
# their edits are kept.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-dependencies.sh"
"$root/tools/build.sh" "$root/build"

prefix="$root/build/demo-prefix"
rm -rf "$prefix"
cmake --install "$root/build" --prefix "$prefix" >/dev/null
exec "$root/tools/demo_menu.sh" "$prefix/bin/pickmate" "$root/demo"
