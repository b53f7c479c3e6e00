#!/usr/bin/env bash
# Makes the screenshots of the README and the AppStream metadata: runs the game from build/bin
# under Xvfb with a window manager, drives it with xdotool as a player would, and saves each shot
# as docs/screenshots/NAME.png.
#
# Each shot is a function `shot_NAME`, listed in SHOTS; it starts from a freshly started game
# whose main window is `$main`, and ends by calling `save NAME WINDOW`. To add a shot, write its
# function and add its name to SHOTS (or name shots on the command line to make only those).
#   tools/screenshots.sh [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."

SHOTS=(level editor help about)

if [ -z "${MERRO_SCREENSHOT_DISPLAY:-}" ]; then
  ./setup.sh --screenshots
  cmake -S . -B build -G Ninja >/dev/null
  cmake --build build --target merrozot merro_assets merro_help_file zot >/dev/null
  export MERRO_SCREENSHOT_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

out=docs/screenshots
mkdir -p "$out"
work="$(mktemp -d)"
export XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
openbox >/dev/null 2>&1 &
wm=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

# The window whose title matches, waited for.
window() {
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)" && [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { echo "screenshots: no window \"$1\"" >&2; exit 1; }
  echo "$id"
}

keys() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  shift
  xdotool key --delay 80 "$@"
}

# The board's top edge inside the main window: the first dark row below the light menu bar.
board_top() {
  local id="$1"
  import -window "$id" "$work/main.png"
  convert "$work/main.png" -crop 1x200+3+0 txt:- >"$work/column.txt"
  awk 'NR > 1 {
      split($1, at, /[,:]/); split($2, rgb, /[(),]/)
      if (rgb[2] + rgb[3] + rgb[4] < 360) { print at[2]; exit }
    }' "$work/column.txt"
}

# Clicks the centre of a board cell.
click_cell() {
  local id="$1" column="$2" row="$3" top="$4"
  xdotool mousemove --window "$id" $((column * 25 + 12)) $((top + row * 25 + 12)) click 1
  sleep 1.2
}

save() {
  import -frame -window "$2" "$out/$1.png"
  echo "screenshots: $out/$1.png"
}

# A level of the default game in play, reached by its pass code, with a few moves made.
shot_level() {
  local code
  code="$(build/bin/zot info build/bin/Game.zot | awk '$1 == "level" && $2 == 22 { print $NF }')"
  # Level menu, then past Start to Pass Code (the items between are disabled with no level on).
  keys "$main" alt+l
  sleep 0.5
  xdotool key Down Return
  local dialog
  dialog="$(window '^Pass Code$')"
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 60 "$code"
  xdotool key Return
  sleep 1.5
  xdotool key Return  # the level card's OK
  sleep 2
  main="$(window 'Merro Zot \[Game.zot\]')"
  local top
  top="$(board_top "$main")"
  click_cell "$main" 12 4 "$top"
  click_cell "$main" 11 4 "$top"
  click_cell "$main" 1 1 "$top"
  click_cell "$main" 2 1 "$top"
  click_cell "$main" 8 1 "$top"
  sleep 1
  save level "$main"
}

# The Level Editor and its Tool Box on a new game, its level filled by the Random dialog.
shot_editor() {
  keys "$main" alt+g Return  # Create New...
  window '^Level Editor' >/dev/null
  sleep 1
  main="$(window '^Merro Zot$')"
  keys "$main" ctrl+d
  local random
  random="$(window '^Random$')"
  # Apply, twice, then OK, at their places in the dialog.
  xdotool mousemove --window "$random" 288 53 click 1
  sleep 1
  xdotool mousemove --window "$random" 288 53 click 1
  sleep 1
  xdotool mousemove --window "$random" 288 21 click 1
  sleep 1.5
  import -window root "$out/editor.png"
  echo "screenshots: $out/editor.png"
}

# The help window at an element's page, found through the index.
shot_help() {
  keys "$main" alt+h s
  local help
  help="$(window '^Merro Zot Help$')"
  sleep 1
  xdotool type --delay 60 gate
  xdotool key Return
  sleep 1.5
  save help "$help"
}

# The About box with its ticker running.
shot_about() {
  keys "$main" alt+h a
  local about
  about="$(window '^About Merro Zot$')"
  xdotool mousemove 0 0  # off the link labels, which turn yellow under the mouse
  sleep 4
  save about "$about"
}

[ $# -gt 0 ] && SHOTS=("$@")
for shot in "${SHOTS[@]}"; do
  build/bin/merrozot >"$work/game.log" 2>&1 &
  game=$!
  main="$(window 'Merro Zot \[Game.zot\]')"
  sleep 5  # the splash
  main="$(window 'Merro Zot \[Game.zot\]')"
  "shot_$shot"
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=""
done
