#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree as a desktop and a player meet
# it: every file in its place, the desktop files accepted by their validators, and the installed
# program starting, finding its data and playing its default game without writing into the tree.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

id=net.merrozot.MerroZot
data="$prefix/share/merrozot"
for file in bin/merrozot bin/zot share/merrozot/all.bmp share/merrozot/Intro256.bmp \
  share/merrozot/Tbackg.bmp share/merrozot/gong.wav share/merrozot/Game.zot share/merrozot/Game.notes \
  share/merrozot/Mero.qch "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  share/mime/packages/merrozot.xml share/man/man6/zot.6.gz share/man/man6/merrozot.6.gz \
  share/doc/merrozot/copyright share/doc/merrozot/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256; do
  for icon in "apps/$id" mimetypes/application-x-merrozot mimetypes/application-x-merrozot-log; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/$icon.png" ] || fail "no ${size}px icon $icon"
  done
done
[ -x "$prefix/bin/merrozot" ] && [ -x "$prefix/bin/zot" ] || fail "the programs are not executable"
for program in merrozot zot; do
  ! readelf -S "$prefix/bin/$program" | grep -q '\.debug_info' || fail "$program is installed unstripped"
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml"
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/merrozot.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>/dev/null
grep -q 'application/x-merrozot' "$work/mime/globs2" || fail "the game file type is not registered"
for page in zot merrozot; do
  man_warnings="$(gzip -dc "$prefix/share/man/man6/$page.6.gz" | LC_ALL=C groff -man -ww -z 2>&1)"
  [ -z "$man_warnings" ] || fail "the manual page $page(6) has warnings: $man_warnings"
done

# From here on the installed tree must not change.
chmod -R a-w "$prefix"
touch "$work/stamp"
sleep 1
game_sum="$(sha256sum <"$data/Game.zot")"

"$prefix/bin/zot" play "$data/Game.zot" 1,1 3,1 | grep -q '^result solved$' ||
  fail "zot does not solve the first level of the installed default game"

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$prefix/bin/merrozot" >"$work/out.txt" 2>&1 &
pid=$!
# The default game is open for play, for reading only (no copy of it is made anywhere).
game_fd_flags() {
  for fd in /proc/"$pid"/fd/*; do
    [ "$(readlink "$fd")" = "$data/Game.zot" ] || continue
    sed -n 's/^flags:[[:space:]]*//p' "/proc/$pid/fdinfo/${fd##*/}"
    return 0
  done
  return 1
}
flags=""
for _ in $(seq 300); do
  flags="$(game_fd_flags)" && break
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended: $(cat "$work/out.txt")"
  sleep 0.1
done
[ -n "$flags" ] || fail "the installed program did not open its default game for play"
kill -0 "$pid" 2>/dev/null || fail "the installed program ended after opening its game"
# The access mode is the last octal digit of the flags: 0 is read only.
[ "$((0$flags & 3))" -eq 0 ] || fail "the default game is open for writing (flags $flags)"
[ ! -e "$XDG_DATA_HOME/merrozot/T~\$emp1.zot" ] || fail "a copy of the default game was made"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

[ "$(sha256sum <"$data/Game.zot")" = "$game_sum" ] || fail "the installed default game changed"
changed="$(find "$prefix" -newer "$work/stamp")"
[ -z "$changed" ] || fail "the program wrote into its installed tree: $changed"
echo "install test: the installed tree is complete, valid, and played read-only"
