#!/usr/bin/env bash
# Two players on one backend, each with a data folder of their own: A uploads a stage, B finds,
# plays, clears, likes and marks it, a new player C opens its link, A sees the counts and
# withdraws it, B no longer finds it and its link says so.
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
export VANTILE_APP_ID=two-players-app VANTILE_REST_KEY=two-players-key

# The line a share adds for the stage's link (in a script's expected text): the server names the
# page's address; the embedded store none, so the desktop leaves the link out.
if [ "$mode" = server ]; then
  start_server "$server" --public-url https://play.example/
  stage_link='https://play.example/#/stage/WORLD1\\n'
elif [ "$mode" = url ]; then
  backend=$VANTILE_BACKEND_URL
  stage_link=${VANTILE_PUBLIC_URL:+"$VANTILE_PUBLIC_URL/#/stage/WORLD1\\\\n"}
else
  backend="sqlite:$work/online.sqlite"
  stage_link=""
fi

world_players a b c
play a player_a_upload.script
play b player_b_play.script
play c player_c_link.script --stage WORLD1
play a player_a_counts.script
play b player_b_gone.script
play b player_b_link_gone.script --stage WORLD1

# Both players' records stay their own: A's slot holds the upload, B's play record the clear.
"$tool" save dump --data-dir "$work/b" | grep -qF 'isLike\":true' || { echo "B's like is not in B's save" >&2; exit 1; }
