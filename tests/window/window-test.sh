#!/usr/bin/env bash
# The game in a real SDL window on a virtual X display, played with X input events: the title's
# tap reaches the menu, stage 1 is opened from the grid by a click and cleared with the arrow
# keys, the language is switched to Japanese in the settings by clicks, and the window keeps
# its size. The save (through vantile-tool) says what happened.
# usage: window-test.sh VANTILE VANTILE_TOOL
set -euo pipefail
vantile=$1
tool=$2
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
for program in Xvfb xdotool; do
  if ! command -v "$program" > /dev/null; then
    echo "window test: no $program (scripts/deps.sh)"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
  fi
done
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  for pid in $game_pid $xvfb_pid; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, told by the server itself.
Xvfb -displayfd 3 -screen 0 600x1000x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# The window at half the game's 1080 x 1920 units, so a game position (x, y) is the pixel (x/2, y/2).
mkdir -p "$work/data"
echo '{"width":540,"height":960,"x":0,"y":0}' > "$work/data/window.json"
click() {  # click X Y (game units)
  xdotool mousemove --window "$window" $(($1 / 2)) $(($2 / 2)) click 1
  sleep "${3:-1}"
}
keys() {  # keys KEY... (one move each)
  for key in "$@"; do
    xdotool key "$key"  # XTEST: SDL ignores events sent to a window (XSendEvent)
    sleep 0.5
  done
}
saved() {  # saved KEY: the value the save holds for KEY
  "$tool" save dump --data-dir "$work/data" | tr -d '\n ' | sed -n "s/.*\"$1\":{[^}]*\"value\":\([^,}]*\).*/\1/p"
}
saved_soon() {  # saved_soon KEY VALUE: true once the save holds VALUE for KEY (within 10 s)
  for _ in $(seq 1 100); do
    [ "$(saved "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

start_game() {
  SDL_AUDIODRIVER=dummy VANTILE_RESOURCES="$resources" "$vantile" --data-dir "$work/data" >> "$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --name '^Vantile$' 2> /dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no game window" >&2; cat "$work/game.log" >&2; exit 1; }
  sleep 1.5
}
stop_game() {  # SDL turns SIGTERM into a quit event: the game closes as by its window's close box
  kill -TERM "$game_pid"
  for _ in $(seq 1 100); do kill -0 "$game_pid" 2> /dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2> /dev/null; then echo "the game did not quit" >&2; exit 1; fi
  wait "$game_pid" || { echo "the game quit with an error" >&2; cat "$work/game.log" >&2; exit 1; }
  game_pid=""
}
fail() {
  echo "$1" >&2
  cat "$work/game.log" >&2
  exit 1
}

start_game
click 540 1400 2           # the title: a tap starts and the menu slides in
click 218 494 2.5          # stage 1 in the stage grid
click 540 1600 1.5         # its tutorial page: OK
keys Left Left Left        # its three pieces merge into one
saved_soon best_step_score_000 3 || fail "stage 1 was not cleared in 3 steps"
[ "$(saved unlock_stage_001)" = true ] || fail "stage 2 was not unlocked"
stop_game
grep -q '"width":540' "$work/data/window.json" || fail "the window's size was not kept: $(cat "$work/data/window.json")"

start_game
click 540 1400 2           # title to menu
click 215 1592 1.5         # the settings button under the grid
click 536 1200 1.5         # the language button
click 536 1076 1.5         # Japanese
saved_soon setting_language_code 2 || fail "the language was not switched to Japanese"
stop_game
