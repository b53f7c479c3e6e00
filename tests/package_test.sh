#!/usr/bin/env bash
# Makes the Debian package from the build as the README says and checks it as dpkg and a player
# meet it: its name, the libraries it depends on, every file in its place, the programs stripped,
# and no error from lintian where lintian is installed.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb="$work/merrozot_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package $(basename "$deb"): $(ls "$work")"

depends="$(dpkg-deb -f "$deb" Depends)"
for library in libqt6widgets6 libqt6help6 libsdl2-2.0-0 libqt6sql6-sqlite libstdc++6; do
  [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the section games"

dpkg-deb -x "$deb" "$work/root"
id=net.merrozot.MerroZot
for file in usr/games/merrozot usr/games/zot usr/share/merrozot/all.bmp usr/share/merrozot/Game.zot usr/share/merrozot/Game.notes \
  usr/share/merrozot/Mero.qch usr/share/merrozot/gong.wav "usr/share/applications/$id.desktop" \
  "usr/share/metainfo/$id.metainfo.xml" usr/share/mime/packages/merrozot.xml \
  "usr/share/icons/hicolor/48x48/apps/$id.png" usr/share/man/man6/zot.6.gz \
  usr/share/man/man6/merrozot.6.gz usr/share/doc/merrozot/copyright \
  usr/share/doc/merrozot/changelog.gz; do
  [ -f "$work/root/$file" ] || fail "$file is not in the package"
done
[ ! -e "$work/root/usr/bin" ] || fail "the programs are in /usr/bin, not /usr/games"
for program in merrozot zot; do
  ! readelf -S "$work/root/usr/games/$program" | grep -q '\.debug_info' ||
    fail "$program is packaged unstripped"
done
"$work/root/usr/games/zot" play "$work/root/usr/share/merrozot/Game.zot" 1,1 3,1 |
  grep -q '^result solved$' || fail "the packaged zot does not solve the first level"

if command -v lintian >/dev/null; then
  lintian "$deb" >"$work/lintian.txt" 2>&1 || true
  ! grep -q '^E:' "$work/lintian.txt" || fail "lintian reports errors: $(grep '^E:' "$work/lintian.txt")"
fi
echo "package test: $(basename "$deb") is complete"
