#!/usr/bin/env bash
# Two players on one backend, each with a data folder of their own: A uploads a stage, B finds,
# plays, clears, likes and marks it, A sees the counts and withdraws it, B no longer finds it.
# usage: two-players.sh VANTILE VANTILE_SERVER VANTILE_TOOL server|embedded|url
# (url: the backend at $VANTILE_BACKEND_URL, which must take this script's keys)
set -euo pipefail
vantile=$1
server=$2
tool=$3
mode=$4
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
source "$here/../support/players.sh"
mkdir -p "$work/a" "$work/b" "$work/resources"
ln -s "$resources/Masters" "$work/resources/Masters"
ln -s "$resources/Stages" "$work/resources/Stages"
export VANTILE_APP_ID=two-players-app VANTILE_REST_KEY=two-players-key

if [ "$mode" = server ]; then
  start_server "$server"
elif [ "$mode" = url ]; then
  backend=$VANTILE_BACKEND_URL
else
  backend="sqlite:$work/online.sqlite"
fi

# The world and the editor are open, their notices and the review prompts read.
for player in a b; do
  "$tool" save set progress_flags int 223 --data-dir "$work/$player" > /dev/null
done

play_resources="$work/resources"
play a player_a_upload.script
play b player_b_play.script
play a player_a_counts.script
play b player_b_gone.script

# Both players' records stay their own: A's slot holds the upload, B's play record the clear.
"$tool" save dump --data-dir "$work/b" | grep -qF 'isLike\":true' || { echo "B's like is not in B's save" >&2; exit 1; }
