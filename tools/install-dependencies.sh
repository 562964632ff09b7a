#!/bin/sh
# Installs the Debian packages that building and testing Pickmate need.
# As root it installs what is missing with apt-get; otherwise it names them.
set -eu

# clang and libclang-rt-dev (its sanitizer and libFuzzer runtimes) are the
# distribution's default LLVM version, whichever that is. mtools makes the
# floppy images of pickmate pack; dosfstools' fsck.fat checks them in the tests.
packages="cmake make g++ pkg-config googletest libgtest-dev nasm dosbox libvterm-dev libx86emu-dev libpng-dev xfonts-terminus-dos libfreetype-dev python3 clang libclang-rt-dev strace time man-db bash-completion dpkg-dev file lintian mtools dosfstools"

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086 # the list is meant to split into words
  apt-get install -y -q --no-install-recommends $missing
else
  echo "Pickmate needs these Debian packages, which are not installed:" >&2
  echo "  sudo apt-get install$missing" >&2
  exit 1
fi
