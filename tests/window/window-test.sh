#!/usr/bin/env bash
# The game in a real SDL window on a virtual X display, played with X input events: the title's
# tap reaches the menu, stage 1 is opened from the grid by a click and cleared with the arrow
# keys, the language is switched to Japanese in the settings by clicks, and the window keeps
# its size. The save (through vantile-tool) says what happened. Every step waits on the game's
# own state: SIGUSR1 makes it write its state dump beside the save at the next frame.
# usage: window-test.sh VANTILE VANTILE_TOOL
set -euo pipefail
vantile=$1
tool=$2
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
for program in Xvfb xdotool jq; do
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

# The window at half the game's 1080 x 1920 units; the dump gives window pixels.
mkdir -p "$work/data"
echo '{"width":540,"height":960,"x":0,"y":0}' > "$work/data/window.json"
state() {  # state: the game's state dump of a frame after now; false when none comes within 5 s
  rm -f "$work/data/state-dump.json"
  kill -USR1 "$game_pid" 2> /dev/null || return 1
  for _ in $(seq 1 500); do
    [ -s "$work/data/state-dump.json" ] && { cat "$work/data/state-dump.json"; return 0; }
    sleep 0.01
  done
  return 1
}
state_soon() {  # state_soon JQ_TEST: true once the dump passes JQ_TEST (within 10 s)
  local dump
  for _ in $(seq 1 200); do
    dump=$(state) || return 1
    jq -e "$1" <<< "$dump" > /dev/null && return 0
    sleep 0.05
  done
  return 1
}
centre() {  # centre PATH_TAIL: "X Y" of the tappable object whose path ends so, if it is there
  state | jq -r --arg tail "/$1" '.tappable[] | select(("/" + .path) | endswith($tail)) | "\(.x) \(.y)"' | head -1
}
click() {  # click PATH_TAIL: at the object's centre once the dump lists it at rest
  local at="" last=""
  for _ in $(seq 1 200); do
    at=$(centre "$1")
    [ -n "$at" ] && [ "$at" = "$last" ] && break
    last=$at
    sleep 0.05
  done
  [ -n "$at" ] && [ "$at" = "$last" ] || fail "nothing to click at '$1'"
  xdotool mousemove --window "$window" $at click 1
}
tap_title() {  # the title has no button: a click on it, again until the menu comes
  for _ in $(seq 1 5); do
    xdotool mousemove --window "$window" 270 700 click 1
    state_soon '.phase == "MENU"' && return 0
  done
  fail "the title's tap did not reach the menu"
}
keys() {  # keys KEY...: one move each, each waited for until the board has counted it
  local step
  for key in "$@"; do
    step=$(state | jq .step) || fail "the game wrote no state dump"
    for try in 1 2 3; do
      xdotool key "$key"  # XTEST: SDL ignores events sent to a window (XSendEvent)
      state_soon ".step > $step" && break
      [ "$try" = 3 ] && fail "the key $key moved nothing"
    done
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
  state_soon '.phase == "TITLE"' || fail "the game did not show its title"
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
tap_title
click Stage1
state_soon '.windows == ["HELP"]' || fail "stage 1 did not open with its tutorial page"
click HelpWindow/WindowArea/SingleMode/Ok
state_soon '.phase == "PLAY" and .windows == []' || fail "the tutorial page did not close"
keys Left Left Left        # its three pieces merge into one
saved_soon best_step_score_000 3 || fail "stage 1 was not cleared in 3 steps"
[ "$(saved unlock_stage_001)" = true ] || fail "stage 2 was not unlocked"
stop_game
grep -q '"width":540' "$work/data/window.json" || fail "the window's size was not kept: $(cat "$work/data/window.json")"

start_game
tap_title
click BasePage/Setting
click SettingWindow/WindowArea/Language
click LanguageWindow/WindowArea/Japanese
saved_soon setting_language_code 2 || fail "the language was not switched to Japanese"
stop_game
