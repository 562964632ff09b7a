#!/bin/sh
# Builds Pickmate, installs this fresh build into build/demo-prefix/ (the
# layout of any install: bin/pickmate, libexec/pickmate/, share/pickmate/),
# and builds the menu systems of demo/. A demo/ that is not there yet is
# made a menu directory from the bundled example first; one that is there
# is built as it is, so edits to its definition and batch files are kept.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-dependencies.sh"
"$root/tools/build.sh" "$root/build"

prefix="$root/build/demo-prefix"
rm -rf "$prefix"
cmake --install "$root/build" --prefix "$prefix" >/dev/null
pickmate="$prefix/bin/pickmate"

demo="$root/demo"
if [ -e "$demo" ]; then
  echo "Building $demo as it is (remove it for a fresh one from the example)."
else
  "$pickmate" new "$demo"
fi
cd "$demo"
built=""
for definition in @?[Mm][Ee][Nn][Uu].[Pp][Cc][Ll]; do
  [ -e "$definition" ] || continue
  letter=$(printf '%s' "$definition" | cut -c2 | tr '[:lower:]' '[:upper:]')
  "$pickmate" build "$letter"
  built="$built $letter"
done
if [ -z "$built" ]; then
  echo "$demo holds no definition (@xMENU.PCL) to build; remove it for a fresh one." >&2
  exit 1
fi
echo
echo "Built in $demo, menu systems:$built (@xMENU.COM and the batch files of its choices)."
echo "Run one in DOSBox with:  cd \"$demo\" && \"$pickmate\" run LETTER"
