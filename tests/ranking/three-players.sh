#!/usr/bin/env bash
# Three players on one real vantile-server, each with a data folder of their own: two send the
# same total and share a rank, the third ranks after them; a tampered save's send is refused;
# a player renames and sends again; 250 sponsors all appear in the credits.
# usage: three-players.sh VANTILE VANTILE_SERVER VANTILE_TOOL
set -euo pipefail
vantile=$1
server=$2
tool=$3
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
source "$here/../support/players.sh"
export VANTILE_APP_ID=three-players-app VANTILE_REST_KEY=three-players-key

start_server "$server" --stages "$resources/Stages/main_stages.txt"

# 250 sponsors from other players, made over the protocol: the credits must list them all.
keys=(-H "X-Parse-Application-Id: $VANTILE_APP_ID" -H "X-Parse-REST-API-Key: $VANTILE_REST_KEY" -H "Content-Type: application/json")
made=$(curl -sf "${keys[@]}" -d '{"isDelete":false}' "$backend/parse/classes/Account")
sponsor_account=$(sed 's/.*"objectId":"\([^"]*\)".*/\1/' <<< "$made")
sponsor_token=$(sed 's/.*"sessionToken":"\([^"]*\)".*/\1/' <<< "$made")
for i in $(seq 0 249); do
  curl -sf "${keys[@]}" -H "X-Parse-Session-Token: $sponsor_token" \
    -d "{\"account\":\"$sponsor_account\",\"sponsorName\":\"S$i\",\"isDelete\":false}" \
    "$backend/parse/classes/Sponsor" > /dev/null
done

# Every stage cleared by its shortest moves (the solver's), as a save keeps them.
grep -E '^[0-9]+ ' "$resources/Stages/main_stages.txt" | while read -r level layout par; do
  switch=""
  [ "$level" -le 2 ] && switch="--no-switch"
  moves=$("$tool" solve --layout "$layout" $switch | sed 's/.*"moves":"\([^"]*\)".*/\1/')
  echo "$level $par $moves"
done > "$work/solutions.txt"
[ "$(wc -l < "$work/solutions.txt")" -eq 100 ] || { echo "not every stage solved" >&2; exit 1; }

clear_all() {  # player [extra moves before stage 1's]
  local player=$1 extra=${2:-}
  mkdir -p "$work/$player"
  "$tool" save set progress_flags int 223 --data-dir "$work/$player" > /dev/null
  while read -r level par moves; do
    [ "$level" -eq 1 ] && moves="$extra$moves" && par=$((par + ${#extra}))
    index=$(printf '%03d' $((level - 1)))
    "$tool" save set "best_step_score_$index" int "$par" --data-dir "$work/$player" > /dev/null
    "$tool" save set "best_step_moves_$index" text "$moves" --data-dir "$work/$player" > /dev/null
    "$tool" save set "unlock_stage_$index" bool true --data-dir "$work/$player" > /dev/null
  done < "$work/solutions.txt"
}
clear_all a
clear_all b
clear_all c RL
clear_all d
# D's save was edited: stage 5 claims one step with a move that does not clear it.
"$tool" save set best_step_moves_004 text L --data-dir "$work/d" > /dev/null
"$tool" save set best_step_score_004 int 1 --data-dir "$work/d" > /dev/null

play_resources="$resources"
play a player_a_send.script
play b player_b_tie.script
play c player_c_third.script
play d player_d_tampered.script
play a player_a_rename.script
play a player_a_credits.script
