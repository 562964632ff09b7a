#!/bin/sh
# Builds Pickmate and runs the builder on the bundled example in a fresh
# demo/ folder, laid out as a DOS menu directory: the definition file, the
# menu program template and the helper programs under their DOS names.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-dependencies.sh"
"$root/tools/build.sh" "$root/build"

demo="$root/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp "$root/examples/@CMENU.PCL" "$demo/"
cp "$root/build/dos/pk.com" "$demo/#PK.COM"
cp "$root/build/dos/task.com" "$demo/#TASK.COM"
for cancel in "$root"/build/dos/cancel.*; do
  cp "$cancel" "$demo/#CANCEL.$(echo "${cancel##*.}" | tr a-z A-Z)"
done

cd "$demo"
PFIX=@C "$root/build/builder/builder"
echo
echo "The menu system is in $demo: @CMENU.COM and its batch files."
echo "Run it in DOSBox with:  dosbox -c 'mount c \"$demo\"' -c 'c:' -c 'call @CMENU'"
