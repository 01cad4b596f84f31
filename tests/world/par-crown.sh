#!/usr/bin/env bash
# Par of an uploaded stage on a real vantile-server: A uploads a stage the server solves in one
# step; B sees its par in the list and the information window, clears it in two steps (no crown),
# then in one (the crown, in the window and the row); A's own slot shows par and the crown of the
# maker's one-step test play.
# usage: par-crown.sh VANTILE VANTILE_SERVER VANTILE_TOOL
set -euo pipefail
vantile=$1
server=$2
tool=$3
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
source "$here/../support/players.sh"
export VANTILE_APP_ID=par-crown-app VANTILE_REST_KEY=par-crown-key

start_server "$server"
world_players a b
play a player_a_upload.script

# The server solves the stage off the request path: wait (10 s at most) until its par is stored.
keys=(-H "X-Parse-Application-Id: $VANTILE_APP_ID" -H "X-Parse-REST-API-Key: $VANTILE_REST_KEY")
par=""
for _ in $(seq 100); do
  par=$(curl -sf "${keys[@]}" "$backend/parse/classes/EditStage" | jq -r '.results[0].par // empty')
  [ -n "$par" ] && break
  sleep 0.1
done
[ "$par" = 1 ] || { echo "the server stored par '$par', not 1" >&2; cat "$work/server.log" >&2; exit 1; }

play b player_b_par.script
play a player_a_par.script
