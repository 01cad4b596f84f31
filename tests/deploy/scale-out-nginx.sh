#!/usr/bin/env bash
# Two vantile-server processes on one throwaway PostgreSQL behind Debian's nginx (all on loopback,
# free ports): the two-player game flow and the SDK test run through nginx, one server is killed
# during a run of tries and likes, and the game goes on through the other with exact counters and
# every acknowledged write present. The servers trust nginx (--trusted-proxy), so their account
# limits count each client's own address.
# usage: scale-out-nginx.sh BUILD_DIR VANTILE VANTILE_SERVER VANTILE_TOOL
# Exits 77 (skipped) where nginx is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$1 vantile=$2 server=$3 tool=$4

nginx_bin=$(command -v nginx || true)
[ -z "$nginx_bin" ] && [ -x /usr/sbin/nginx ] && nginx_bin=/usr/sbin/nginx
if [ -z "$nginx_bin" ]; then
  echo "SKIPPED: nginx is not installed (scripts/deps.sh installs it)"
  exit 77
fi
# A PostgreSQL cluster of this test's own, removed when it ends.
if [ -z "${SCALE_OUT_PG:-}" ]; then
  SCALE_OUT_PG=1 exec "$root/scripts/with-postgres.sh" "$0" "$@"
fi
db=$VANTILE_TEST_PG

work=$(mktemp -d /tmp/vantile-scale-out.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  for log in "$work"/*.log; do
    echo "== $log" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
}

# The two-player flow's keys, so its game runs against these servers unchanged.
export VANTILE_APP_ID=two-players-app VANTILE_REST_KEY=two-players-key
ACCOUNTS_PER_MINUTE=6

# start_server N: vantile-server N on a free port; sets port_N and pid_N.
start_server() {
  local n=$1 line
  mkfifo "$work/listen$n"
  "$server" --listen 127.0.0.1:0 --db "$db" --trusted-proxy 127.0.0.1/32 --access-log \
    --account-rate "$ACCOUNTS_PER_MINUTE" --write-rate 0 >"$work/listen$n" 2>"$work/server$n.log" &
  pids+=($!)
  eval "pid_$n=$!"
  read -r -t 20 line <"$work/listen$n" || fail "vantile-server $n did not start"
  eval "port_$n=${line##*:}"
}
# One at a time: the first migrates the new database.
start_server 1
start_server 2

# nginx on a free port with the repository's template; its own prefix, pid, logs and temp folders.
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
mkdir -p "$work/nginx/logs" "$work/nginx/temp"
started=0
for _ in 1 2 3 4 5 6 7 8; do
  # Below the kernel's ephemeral range, where outgoing connections take theirs.
  nginx_port=$((10000 + RANDOM % 22000))
  port_in_use "$nginx_port" && continue
  sed -e "s|@LISTEN@|127.0.0.1:$nginx_port|" \
    -e "s|@SERVERS@|server 127.0.0.1:$port_1 max_fails=1 fail_timeout=10s; server 127.0.0.1:$port_2 max_fails=1 fail_timeout=10s;|" \
    "$root/deploy/nginx/vantile.conf" >"$work/nginx/vantile.conf"
  {
    # As root the workers would drop to nobody, who cannot read this folder: they stay root here.
    if [ "$(id -u)" -eq 0 ]; then echo "user root root;"; fi
    echo "worker_processes 2;"
    echo "pid $work/nginx/nginx.pid;"
    echo "error_log $work/nginx.log warn;"
    echo "events { worker_connections 512; }"
    echo "http {"
    echo "  access_log $work/nginx-access.log;"
    for t in client_body proxy fastcgi uwsgi scgi; do echo "  ${t}_temp_path $work/nginx/temp/$t;"; done
    echo "  include $work/nginx/vantile.conf;"
    echo "}"
  } >"$work/nginx/nginx.conf"
  "$nginx_bin" -p "$work/nginx" -e "$work/nginx.log" -c "$work/nginx/nginx.conf" -g "daemon off;" &
  nginx_pid=$!
  pids+=("$nginx_pid")
  for _ in $(seq 1 100); do
    port_in_use "$nginx_port" && { started=1; break; }
    kill -0 "$nginx_pid" 2>/dev/null || break
    sleep 0.05
  done
  ((started)) && break
done
((started)) || fail "nginx did not start"
front="http://127.0.0.1:$nginx_port"
echo "nginx on $nginx_port in front of vantile-server on $port_1 and $port_2"

# call [curl options...] METHOD PATH [BODY]: prints "STATUS BODY" (status 000 when nothing came back).
call() {
  local opts=()
  while [[ $1 == -* ]]; do opts+=("$1" "$2"); shift 2; done
  local method=$1 path=$2 body=${3:-}
  local args=(-sS -m 20 -w '\n%{http_code}' -X "$method" "${opts[@]}"
    -H "X-Parse-Application-Id: $VANTILE_APP_ID" -H "X-Parse-REST-API-Key: $VANTILE_REST_KEY")
  [ -n "$body" ] && args+=(-H "Content-Type: application/json" --data-binary "$body")
  local got
  got=$(curl "${args[@]}" "$front$path" 2>/dev/null) || true
  local status=${got##*$'\n'}
  [[ $status =~ ^[0-9]{3}$ ]] || status=000
  echo "$status ${got%$'\n'*}"
}
json_field() { sed -n "s/.*\"$1\":\"\\{0,1\\}\\([^\",}]*\\).*/\\1/p" <<<"$2"; }

# 1. The account limit counts each client behind nginx, not nginx: one address runs out, another
# does not. Round robin spreads one client over both servers, so it runs out within twice the limit.
refused_after=""
for i in $(seq 1 $((2 * ACCOUNTS_PER_MINUTE + 1))); do
  got=$(call --interface 127.0.0.5 POST /parse/classes/Account '{"isDelete":false}')
  if [[ $got == 429* ]]; then refused_after=$i; break; fi
  [[ $got == 201* ]] || fail "account $i from 127.0.0.5: $got"
done
[ -n "$refused_after" ] || fail "127.0.0.5 was never refused an account"
((refused_after > ACCOUNTS_PER_MINUTE)) || fail "127.0.0.5 refused after only $refused_after accounts"
got=$(call --interface 127.0.0.6 POST /parse/classes/Account '{"isDelete":false}')
[[ $got == 201* ]] || fail "127.0.0.6 was refused as if it were 127.0.0.5: $got"
echo "account limits: 127.0.0.5 refused at account $refused_after, 127.0.0.6 served"

# 2. The game itself, two players, through nginx; then the official SDK.
VANTILE_BACKEND_URL=$front "$root/tests/world/two-players.sh" "$vantile" "$server" "$tool" url >"$work/two-players.log" 2>&1 ||
  fail "the two-player flow through nginx"
echo "two-player flow through nginx: passed"
VANTILE_SDK_SERVER_URL="$front/parse" "$root/tests/server/sdk/run-sdk-test.sh" "$build" >"$work/sdk.log" 2>&1 ||
  fail "the SDK test through nginx"
tail -n 1 "$work/sdk.log"

# 3. A run of tries and likes by many players, each from an address of its own; one server is
# killed halfway. Every write a player saw acknowledged must be there, and the counters exact.
got=$(call POST /parse/classes/Account '{"isDelete":false}')
maker=$(json_field objectId "$got")
maker_token=$(json_field sessionToken "$got")
[ -n "$maker_token" ] || fail "the maker's account: $got"
# A layout the game writes (numbers 43 43 1 1, a 2 under a -1) and the maker's clear of it.
layout='KwErAQEBAQECAQAAAAAAAAAAgQEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA='
stage_body=$(printf '{"account":"%s","code":"SCALE1","stageName":"SCALE OUT","editorName":"MAKER","stageData":"%s","tryNum":0,"clearNum":0,"likeNum":0,"recommend":0,"isDelete":false,"clearMoves":"D","clearStep":1}' "$maker" "$layout")
got=$(call -H "X-Parse-Session-Token: $maker_token" POST /parse/classes/EditStage "$stage_body")
stage=$(json_field objectId "$got")
[ -n "$stage" ] || fail "the stage: $got"

PLAYERS=30
WORKERS=3
acks="$work/acks"
: >"$acks"
# player_run FIRST LAST: those players, each from an address of its own, make an account, try
# and like the stage; like the game's client, each tries again while no answer comes.
player_run() {
  local first=$1 last=$2 i got account token attempt
  for i in $(seq "$first" "$last"); do
    local from="127.0.1.$i"
    for attempt in 1 2 3 4 5 6; do
      got=$(call --interface "$from" POST /parse/classes/Account '{"isDelete":false}')
      [[ $got == 201* ]] && break
      sleep 0.2
    done
    [[ $got == 201* ]] || { echo "account $i: $got" >>"$work/errors"; continue; }
    account=$(json_field objectId "$got")
    token=$(json_field sessionToken "$got")
    echo "account $account" >>"$acks"
    local kind body
    for kind in try like; do
      if [ "$kind" = try ]; then
        body='{"tryNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":1}}'
      else
        body='{"likeNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":5}}'
      fi
      for attempt in 1 2 3 4 5 6; do
        got=$(call --interface "$from" -H "X-Parse-Session-Token: $token" PUT "/parse/classes/EditStage/$stage" "$body")
        [[ $got == 200* ]] && break
        sleep 0.2
      done
      if [[ $got == 200* ]]; then echo "$kind $account" >>"$acks"; else echo "$kind $i: $got" >>"$work/errors"; fi
    done
  done
}
per=$((PLAYERS / WORKERS))
workers=()
for w in $(seq 0 $((WORKERS - 1))); do
  player_run $((w * per + 1)) $((w * per + per)) &
  workers+=($!)
done
# Halfway through, server 1 dies as in a crash.
for _ in $(seq 1 600); do
  (($(wc -l <"$acks") >= PLAYERS * 3 / 2)) && break
  sleep 0.05
done
kill -9 "$pid_1"
echo "killed vantile-server 1 after $(wc -l <"$acks") acknowledged writes"
for pid in "${workers[@]}"; do wait "$pid"; done
grep -q "PUT /parse/classes/EditStage/$stage 200" "$work/server1.log" || fail "server 1 took no write before it was killed"
[ -s "$work/errors" ] && fail "writes that never got an answer: $(cat "$work/errors")"
kill -0 "$pid_2" 2>/dev/null || fail "vantile-server 2 is gone too"

tries=$(grep -c '^try ' "$acks" || true)
likes=$(grep -c '^like ' "$acks" || true)
((tries == PLAYERS && likes == PLAYERS)) || fail "acknowledged $tries tries and $likes likes of $PLAYERS players"
got=$(call GET "/parse/classes/EditStage/$stage")
[[ $got == 200* ]] || fail "the stage after the kill: $got"
for field in tryNum:$tries likeNum:$likes recommend:$((tries + 5 * likes)); do
  value=$(json_field "${field%%:*}" "$got")
  [ "$value" = "${field#*:}" ] || fail "${field%%:*} is $value, not ${field#*:}: $got"
done
while read -r kind account; do
  [ "$kind" = account ] || continue
  got=$(call GET "/parse/classes/Account/$account")
  [[ $got == 200* ]] || fail "acknowledged account $account is missing: $got"
done <"$acks"
# The game goes on: a player's new account and try through the one server left.
got=$(call --interface 127.0.1.200 POST /parse/classes/Account '{"isDelete":false}')
[[ $got == 201* ]] || fail "a new account after the kill: $got"
token=$(json_field sessionToken "$got")
got=$(call -H "X-Parse-Session-Token: $token" PUT "/parse/classes/EditStage/$stage" \
  '{"tryNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":1}}')
[[ $got == 200* ]] || fail "a try after the kill: $got"
[ "$(json_field tryNum "$got")" = $((tries + 1)) ] || fail "the try after the kill answered $got"
echo "scale out: $tries tries and $likes likes by $PLAYERS players all counted across the kill"
echo "1 passed, 0 failed"
