# What the several-player scripts share (sourced): a work folder removed at exit, a vantile-server
# on a free loopback port, the world players' data folders and one player's headless run. Needs
# $vantile and $here set ($tool and $resources for world_players).
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$PWD}

start_server() {  # start_server VANTILE_SERVER [server arguments...]: sets backend and server_pid
  local program=$1
  shift
  mkfifo "$work/listen"
  "$program" --listen 127.0.0.1:0 --db "sqlite:$work/online.sqlite" --account-rate 0 --network-account-rate 0 --server-account-rate 0 --write-rate 0 "$@" \
    > "$work/listen" 2> "$work/server.log" &
  server_pid=$!
  # The first line names the port; a server that does not start within 10 s fails the test.
  local line
  read -r -t 10 line < "$work/listen" || { echo "vantile-server did not start" >&2; cat "$work/server.log" >&2; exit 1; }
  backend="http://127.0.0.1:${line##*:}"
}

play() {  # play PLAYER SCRIPT [vantile arguments...]: SCRIPT from $here, on $backend, resources from $play_resources
  local player=$1 script=$2
  shift 2
  # $STAGE_LINK in a script becomes $stage_link (sed's escapes: "\\n" gives the script "\n").
  sed -e "s|\$SCREENSHOT_DIR|$SCREENSHOT_DIR|g" -e "s|\$STAGE_LINK|${stage_link:-}|g" "$here/$script" > "$work/script.txt"
  echo "== player $player: $script" >&2
  VANTILE_RESOURCES="$play_resources" timeout 120 "$vantile" --headless --data-dir "$work/$player" --backend "$backend" \
    --script "$work/script.txt" "$@"
}

world_players() {  # world_players NAME...: a data folder each with the world and the editor open
  # (notices and review prompts read), and the stages' resources beside them as $play_resources.
  mkdir -p "$work/resources"
  ln -s "$resources/Masters" "$work/resources/Masters"
  ln -s "$resources/Stages" "$work/resources/Stages"
  play_resources="$work/resources"
  local player
  for player in "$@"; do
    mkdir -p "$work/$player"
    "$tool" save set progress_flags int 223 --data-dir "$work/$player" > /dev/null
  done
}
