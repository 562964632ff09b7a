#!/bin/sh
# Builds Pickmate, installs this fresh build into build/demo-prefix/ (the
# layout of any install: bin/pickmate, libexec/pickmate/, share/pickmate/),
# and with that pickmate makes demo/ a menu directory from the bundled
# example and builds it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-dependencies.sh"
"$root/tools/build.sh" "$root/build"

prefix="$root/build/demo-prefix"
rm -rf "$prefix"
cmake --install "$root/build" --prefix "$prefix" >/dev/null
pickmate="$prefix/bin/pickmate"

demo="$root/demo"
rm -rf "$demo"
"$pickmate" new "$demo"
cd "$demo"
"$pickmate" build C
echo
echo "The menu system is in $demo: @CMENU.COM and its batch files."
echo "Run it in DOSBox with:  cd \"$demo\" && \"$pickmate\" run"
