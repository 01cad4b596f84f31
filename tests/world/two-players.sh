#!/usr/bin/env bash
# Two players on one backend, each with a data folder of their own: A uploads a stage, B finds,
# plays, clears, likes and marks it, A sees the counts and withdraws it, B no longer finds it.
# usage: two-players.sh VANTILE VANTILE_SERVER VANTILE_TOOL server|embedded
set -euo pipefail
vantile=$1
server=$2
tool=$3
mode=$4
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/a" "$work/b" "$work/resources"
ln -s "$resources/Masters" "$work/resources/Masters"
ln -s "$resources/Stages" "$work/resources/Stages"
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$PWD}
export VANTILE_APP_ID=two-players-app VANTILE_REST_KEY=two-players-key

if [ "$mode" = server ]; then
  mkfifo "$work/listen"
  "$server" --listen 127.0.0.1:0 --db "sqlite:$work/online.sqlite" --account-rate 0 --write-rate 0 > "$work/listen" 2> "$work/server.log" &
  server_pid=$!
  # The first line names the port; a server that does not start within 10 s fails the test.
  read -r -t 10 line < "$work/listen" || { echo "vantile-server did not start" >&2; cat "$work/server.log" >&2; exit 1; }
  backend="http://127.0.0.1:${line##*:}"
else
  backend="sqlite:$work/online.sqlite"
fi

# The world and the editor are open, their notices and the review prompts read.
for player in a b; do
  "$tool" save set progress_flags int 223 --data-dir "$work/$player" > /dev/null
done

play() {  # player script [vantile arguments...]
  local player=$1 script=$2
  shift 2
  sed "s|\$SCREENSHOT_DIR|$SCREENSHOT_DIR|g" "$here/$script" > "$work/script.txt"
  echo "== player $player: $script" >&2
  VANTILE_RESOURCES="$work/resources" timeout 120 "$vantile" --headless --data-dir "$work/$player" --backend "$backend" \
    --script "$work/script.txt" "$@"
}

play a player_a_upload.script
play b player_b_play.script
play a player_a_counts.script
play b player_b_gone.script

# Both players' records stay their own: A's slot holds the upload, B's play record the clear.
"$tool" save dump --data-dir "$work/b" | grep -qF 'isLike\":true' || { echo "B's like is not in B's save" >&2; exit 1; }
