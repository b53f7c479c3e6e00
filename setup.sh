#!/usr/bin/env bash
# Installs, from Debian's packages, what is needed to build and run the game (--play), also to
# test and benchmark it (--test, the default), also to make the screenshots (--screenshots), or
# also to build the fuzz targets (--fuzz). Quiet, and does nothing when all packages are already
# there. Waits for another package manager that holds the lock instead of failing on it.
set -euo pipefail

mode="${1:---test}"
case "$mode" in
  --play | --test | --screenshots | --fuzz) ;;
  *)
    echo "usage: setup.sh [--play | --test | --screenshots | --fuzz]" >&2
    exit 2
    ;;
esac

# Building and playing: the compiler, Qt 6 with its help module and help generator, the SQLite
# driver the help engine reads its files with, SDL2 for sound, xdg-open for the browser and the
# mail program, and the fonts the dialogs are sized for.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite libsdl2-dev
  xdg-utils fonts-liberation
)
# Testing: the test and benchmark libraries, a virtual display, the validators of the desktop
# files and manual pages, and the tools that make and look into the Debian package.
if [ "$mode" != --play ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    desktop-file-utils appstream shared-mime-info groff-base
    dpkg-dev binutils
  )
fi
# The screenshots: a window manager, a way to drive the windows, and a screen grabber.
if [ "$mode" = --screenshots ]; then
  packages+=(openbox xdotool imagemagick)
fi
# --fuzz: also the compiler and runtime of the fuzz targets, for the fuzz step of CI.
if [ "$mode" = --fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Runs apt-get, and while another package manager holds one of its locks, waits and tries again
# (up to ten minutes) instead of failing.
apt_get() {
  local log
  log="$(mktemp)"
  for _ in $(seq 120); do
    if DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@" >"$log" 2>&1; then
      rm -f "$log"
      return 0
    fi
    if ! grep -q -i 'could not get lock\|unable to lock\|is another process using it' "$log"; then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    echo "setup: waiting for the package manager's lock" >&2
    sleep 5
  done
  cat "$log" >&2
  rm -f "$log"
  return 1
}

echo "setup: installing ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
