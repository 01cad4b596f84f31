#!/usr/bin/env bash
# Reports through the stage information window on a real vantile-server that hides a stage at
# two reporters: A uploads; B reports it (after cancelling once), and it stays in sight; C reports
# it too, and now B no longer finds it while A, its maker, still does.
# usage: moderation.sh VANTILE VANTILE_SERVER VANTILE_TOOL
set -euo pipefail
vantile=$1
server=$2
tool=$3
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
source "$here/../support/players.sh"
export VANTILE_APP_ID=moderation-app VANTILE_REST_KEY=moderation-key

start_server "$server" --reports-to-hide 2
world_players a b c
play a player_a_upload.script
play b player_report.script
play c player_seen.script
play c player_report.script
play b player_hidden.script
play a player_a_hidden.script
