#!/usr/bin/env bash
# Load tests of vantile-server against the reference server (Parse Server 9.10, 8 worker processes,
# on PostgreSQL with indexes on recommend and createdAt) in the same run, with wrk on loopback:
# 20,000 seeded stages, eight workloads, a session token on every request, in rounds: each round
# seeds every target afresh and runs them one after another, the order turning by one each round
# (the reference first in the first round, last in the second).
#   bench/server/run.sh [BUILD_DIR]     (default: build; needs vantile-server and vantile-bench-seed)
# After each SQLite target, vantile-bench-insert-limit gives the one-core limit of its creates.
# Environment: DURATION (s, default 10), CONNECTIONS (64), WRK_THREADS (4), STAGES (20000), ROUNDS (3),
# WORKLOADS (the workloads to run, in order, separated by spaces; default all eight),
# ACCOUNTS (fresh sessions for tries and likes, 800000), TARGETS ("reference sqlite postgres"),
# SMAPS_DIR (when set, each of our
# servers' /proc/PID/smaps after the workloads is copied there, to see where its memory went),
# SERVER_OPTIONS (more options for our servers, e.g. "--par-states 20000"),
# SERVER_CPUS / WRK_CPUS (taskset lists; default: wrk gets the last 4 cores), REF_DIR (where npm
# installs the reference; default ~/.cache/vantile-bench/reference, outside the repository),
# BENCH_PG_OPTIONS (server options of the PostgreSQL cluster; default "-c fsync=on ...").
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"

# Everything runs on one throwaway cluster that flushes its commits, ours and the reference's.
if [ -z "${BENCH_IN_CLUSTER:-}" ]; then
  export BENCH_IN_CLUSTER=1
  export VANTILE_PG_OPTIONS="${BENCH_PG_OPTIONS:--c fsync=on -c synchronous_commit=on -c shared_buffers=256MB -c max_connections=400}"
  exec "$ROOT/scripts/with-postgres.sh" "$0" "$BUILD"
fi

SERVER="$BUILD/server/vantile-server"
SEED="$BUILD/bench/server/vantile-bench-seed"
LIMIT="$BUILD/bench/server/vantile-bench-insert-limit"
DURATION="${DURATION:-10}"
CONNECTIONS="${CONNECTIONS:-64}"
export WRK_THREADS="${WRK_THREADS:-4}"
STAGES="${STAGES:-20000}"
ACCOUNTS="${ACCOUNTS:-800000}"
ROUNDS="${ROUNDS:-3}"
TARGETS="${TARGETS:-reference sqlite postgres}"
REF_DIR="${REF_DIR:-$HOME/.cache/vantile-bench/reference}"
REF_VERSION="9.10.0"
export BENCH_DIR="$ROOT/bench/server"
if [ -n "${SMAPS_DIR:-}" ]; then mkdir -p "$SMAPS_DIR"; fi
read -r -a SCENARIOS <<<"${WORKLOADS:-fetch recommend search search-new increment create mix mix-write}"
# The workloads whose writes come from fresh sessions, one per player: the share of their
# requests that takes a new session.
declare -A FRESH_SHARE=([increment]=1 [mix]=10 [mix-write]=12)

for f in "$SERVER" "$SEED" "$LIMIT"; do
  [ -x "$f" ] || { echo "missing $f: build the targets vantile-server, vantile-bench-seed and vantile-bench-insert-limit" >&2; exit 1; }
done
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/deps.sh)" >&2; exit 1; }

CPUS="$(nproc)"
if [ -z "${SERVER_CPUS:-}" ] && ((CPUS >= 8)); then
  SERVER_CPUS="0-$((CPUS - 5))"
  WRK_CPUS="$((CPUS - 4))-$((CPUS - 1))"
fi
pin() { # pin CPULIST CMD...
  local cpus="$1"; shift
  # exec: a background "pin ... &" must leave $! naming the program itself.
  if [ -n "$cpus" ] && command -v taskset >/dev/null; then exec taskset -c "$cpus" "$@"; else exec "$@"; fi
}

# Credentials for this run only; the Lua scripts read them from the environment.
export VANTILE_APP_ID="bench-app-$RANDOM$RANDOM"
export VANTILE_REST_KEY="bench-key-$RANDOM$RANDOM$RANDOM"
export REF_MASTER_KEY="bench-master-$RANDOM$RANDOM$RANDOM"
RESULTS="$(mktemp /tmp/vantile-bench-results.XXXXXX)"
SERVER_PID=""
# A failed step must not leave a server running.
trap 'if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; fi; rm -f "$RESULTS"' EXIT

wait_port() { # wait_port OUTFILE PID: the port from "listening 127.0.0.1:PORT"
  local port=""
  for _ in $(seq 1 600); do
    port="$(sed -n 's/^listening 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$1")"
    [ -n "$port" ] && break
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  echo "$port"
}

run_scenarios() { # run_scenarios NAME PORT PID
  local name="$1" port="$2" pid="$3"
  local token_cursor=0
  local tick; tick="$(getconf CLK_TCK)"
  # CPU of the server and its children (the reference's workers), from /proc.
  cpu_ticks() {
    local total child
    total="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
    for child in $(pgrep -P "$pid" || true); do
      total=$((total + $(awk '{print $14 + $15}' "/proc/$child/stat" 2>/dev/null || echo 0)))
    done
    echo "$total"
  }
  for scenario in "${SCENARIOS[@]}"; do
    local out before after load
    load="$(cut -d' ' -f1 /proc/loadavg)"
    export BENCH_TOKEN_OFFSET="$token_cursor"
    before="$(cpu_ticks)"
    out="$( (pin "${WRK_CPUS:-}" wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"${DURATION}s" --timeout 5s --latency \
      -s "$BENCH_DIR/$scenario.lua" "http://127.0.0.1:$port") )"
    after="$(cpu_ticks)"
    local rps p50 p99 bad total cpu_us
    rps="$(awk '/^Requests\/sec:/ {printf "%.0f", $2}' <<<"$out")"
    p50="$(awk '$1 == "50%" {print $2}' <<<"$out")"
    p99="$(awk '$1 == "99%" {print $2}' <<<"$out")"
    bad="$(awk -F': *' '/Non-2xx/ {print $2}' <<<"$out")"
    total="$(awk '/requests in/ {print $1}' <<<"$out")"
    cpu_us="$(awk -v a="$before" -v b="$after" -v t="$tick" -v n="$total" 'BEGIN { if (n > 0) printf "%.0f", (b - a) * 1e6 / t / n; else print "-" }')"
    if [ -n "${FRESH_SHARE[$scenario]:-}" ] && [ -n "${BENCH_TOKENS:-}" ]; then
      # The next workload starts past every session this one took (one in FRESH_SHARE requests).
      token_cursor=$((token_cursor + ${total:-0} / FRESH_SHARE[$scenario] + CONNECTIONS))
      ((token_cursor <= ACCOUNTS)) || echo "warning: $name used $token_cursor sessions of $ACCOUNTS; raise ACCOUNTS" >&2
    fi
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$ROUND" "$name" "$scenario" "$rps" "$p50" "$p99" "$cpu_us" \
      "${bad:-0}" "$load" | tee -a "$RESULTS"
  done
}

run_ours() { # run_ours NAME URL
  local name="$1" url="$2"
  local work; work="$(mktemp -d /tmp/vantile-bench.XXXXXX)"
  echo "== $name: seeding $STAGES stages and $ACCOUNTS sessions" >&2
  eval "$("$SEED" --db "$url" --stages "$STAGES" --accounts "$ACCOUNTS" --out "$work" | grep '^BENCH_')"
  export BENCH_ACCOUNT BENCH_TOKEN BENCH_HOT
  export BENCH_IDS="$work/ids.txt" BENCH_TOKENS="$work/tokens.txt"
  # One address sends everything here: the per-address rate limits are off.
  (pin "${SERVER_CPUS:-}" "$SERVER" --listen 127.0.0.1:0 --db "$url" --account-rate 0 --network-account-rate 0 --server-account-rate 0 --write-rate 0 --pattern-rate 0 ${SERVER_OPTIONS:-} >"$work/out" 2>"$work/err") &
  local pid=$!
  SERVER_PID=$pid
  local port; port="$(wait_port "$work/out" "$pid")"
  if [ -z "$port" ]; then cat "$work/err" >&2; kill "$pid" 2>/dev/null || true; exit 1; fi
  run_scenarios "$name" "$port" "$pid"
  echo "round $ROUND: $name memory after the workloads: $(awk '/^(VmRSS|RssAnon)/ {printf "%s %s %s  ", $1, $2, $3}' "/proc/$pid/status")" >&2
  if [ -n "${SMAPS_DIR:-}" ]; then cp "/proc/$pid/smaps" "$SMAPS_DIR/$name-round$ROUND.smaps"; fi
  kill -TERM "$pid"
  wait "$pid" || true
  SERVER_PID=""
  if [[ "$url" == sqlite:* ]]; then
    # What one writer on one core stores without the server, beside the server's creates.
    echo "round $ROUND: SQLite insert limit (one core, load $(cut -d' ' -f1 /proc/loadavg)): $(pin "${SERVER_CPUS%%[-,]*}" "$LIMIT" --db "$work/limit.sqlite" --seconds "$DURATION")" >&2
  fi
  rm -rf "$work"
  unset BENCH_TOKENS
}

run_reference() {
  command -v node >/dev/null && command -v npm >/dev/null || { echo "the reference needs node and npm" >&2; exit 1; }
  if [ "$(node -p "require('$REF_DIR/node_modules/parse-server/package.json').version" 2>/dev/null)" != "$REF_VERSION" ]; then
    mkdir -p "$REF_DIR"
    (cd "$REF_DIR" && npm install --no-audit --no-fund --silent "parse-server@$REF_VERSION" >/dev/null)
  fi
  local work; work="$(mktemp -d /tmp/vantile-bench-ref.XXXXXX)"
  psql -q "$VANTILE_TEST_PG" -c "DROP DATABASE IF EXISTS parse_ref" -c "CREATE DATABASE parse_ref" >/dev/null
  export REF_DB="${VANTILE_TEST_PG%/*}/parse_ref"
  export REF_PORT=$((20000 + RANDOM % 40000))
  export NODE_PATH="$REF_DIR/node_modules"
  (pin "${SERVER_CPUS:-}" node "$BENCH_DIR/reference/server.cjs" >"$work/out" 2>"$work/err") &
  local pid=$!
  SERVER_PID=$pid
  local port; port="$(wait_port "$work/out" "$pid")"
  if [ -z "$port" ]; then cat "$work/err" >&2; kill "$pid" 2>/dev/null || true; exit 1; fi
  echo "== reference: seeding $STAGES stages" >&2
  OUT="$work" STAGES="$STAGES" node "$BENCH_DIR/reference/seed.cjs" >"$work/seed" || { kill "$pid"; exit 1; }
  eval "$(grep '^BENCH_' "$work/seed")"
  export BENCH_ACCOUNT BENCH_TOKEN BENCH_HOT
  export BENCH_IDS="$work/ids.txt"
  run_scenarios Reference "$port" "$pid"
  kill -TERM "$pid"
  wait "$pid" || true
  SERVER_PID=""
  rm -rf "$work"
}

echo "| round | server | workload | req/s | p50 | p99 | server CPU µs/req | non-2xx | load before |"
echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- |"
read -r -a order <<<"$TARGETS"
for ROUND in $(seq 1 "$ROUNDS"); do
  for target in "${order[@]}"; do
    case "$target" in
    reference) run_reference ;;
    sqlite)
      dir="$(mktemp -d /tmp/vantile-bench-db.XXXXXX)"
      run_ours SQLite "sqlite:$dir/bench.sqlite"
      rm -rf "$dir"
      ;;
    postgres)
      psql -q "$VANTILE_TEST_PG" -c "SET client_min_messages TO warning" -c "DROP SCHEMA public CASCADE" -c "CREATE SCHEMA public" >/dev/null
      run_ours PostgreSQL "$VANTILE_TEST_PG"
      ;;
    *) echo "unknown target $target" >&2; exit 1 ;;
    esac
  done
  order=("${order[@]:1}" "${order[0]}")
done

# Over the rounds: the range of each figure, and of our rate over the reference's in the same round.
echo
awk -F' *\\| *' '
  function span(lo, hi, fmt) { return lo == hi ? sprintf(fmt, lo) : sprintf(fmt "–" fmt, lo, hi) }
  function note(key, v) { if (!(key in lo) || v < lo[key]) lo[key] = v; if (!(key in hi) || v > hi[key]) hi[key] = v }
  {
    round = $2; server = $3; w = $4
    rps[round "/" server "/" w] = $5
    note(server "/" w, $5 + 0); p = $7; sub(/ms/, "", p); if (p ~ /us$/) { sub(/us/, "", p); p /= 1000 } else if (p ~ /s$/) { sub(/s/, "", p); p *= 1000 }
    note("p99/" server "/" w, p + 0)
    if (!(w in seen)) { seen[w] = 1; order[++n] = w }
    rounds[round] = 1
  }
  END {
    for (r in rounds) for (i = 1; i <= n; i++) {
      w = order[i]; ref = rps[r "/Reference/" w]
      for (s = 1; s <= 2; s++) {
        server = s == 1 ? "SQLite" : "PostgreSQL"
        if (ref > 0 && (r "/" server "/" w) in rps) note("ratio/" server "/" w, rps[r "/" server "/" w] / ref)
      }
    }
    print "| workload | reference req/s | SQLite req/s | ÷ reference | p99 | PostgreSQL req/s | ÷ reference | p99 |"
    print "| --- | --- | --- | --- | --- | --- | --- | --- |"
    for (i = 1; i <= n; i++) {
      w = order[i]; line = "| " w " | " (("Reference/" w) in lo ? span(lo["Reference/" w], hi["Reference/" w], "%d") : "-")
      for (s = 1; s <= 2; s++) {
        server = s == 1 ? "SQLite" : "PostgreSQL"
        if (!((server "/" w) in lo)) { line = line " | - | - | -"; continue }
        line = line " | " span(lo[server "/" w], hi[server "/" w], "%d") " | " (("ratio/" server "/" w) in lo ? span(lo["ratio/" server "/" w], hi["ratio/" server "/" w], "%.1f") "×" : "-")
        line = line " | " span(lo["p99/" server "/" w], hi["p99/" server "/" w], "%.2f") " ms"
      }
      print line " |"
    }
  }' "$RESULTS"
