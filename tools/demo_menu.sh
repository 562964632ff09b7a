#!/bin/sh
# Builds the menu systems of a demo folder with the pickmate given:
#   tools/demo_menu.sh PICKMATE FOLDER
# A folder that is not there yet is made a menu directory from the bundled
# example first; one that is there is built as it is, so edits to its
# definitions and batch files are kept.
set -eu
pickmate=$1
demo=$2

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
  built="$built${built:+,} $letter (@${letter}MENU.COM and @${letter}01.BAT ..., the batch files of its choices)"
done
if [ -z "$built" ]; then
  echo "$demo holds no definition (@xMENU.PCL) to build; remove it for a fresh one." >&2
  exit 1
fi
echo
echo "Built in $demo, menu systems:$built."
echo "Run one in DOSBox with:  cd \"$demo\" && \"$pickmate\" run LETTER"
