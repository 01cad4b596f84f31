#!/usr/bin/env bash
# Load tests of vantile-server on loopback with wrk: seeds 20,000 stages, then runs each
# scenario for a bounded time on SQLite and on a throwaway PostgreSQL cluster.
#   bench/server/run.sh [BUILD_DIR]     (default: build; needs vantile-server and vantile-bench-seed)
# Environment: DURATION (s, default 10), CONNECTIONS (64), WRK_THREADS (4), STAGES (20000),
# DATABASES ("sqlite postgres"), SERVER_CPUS / WRK_CPUS (taskset lists; default: wrk gets the last 4 cores),
# BENCH_PG_OPTIONS (server options of the PostgreSQL cluster; default "-c fsync=on -c shared_buffers=256MB").
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
SERVER="$BUILD/server/vantile-server"
SEED="$BUILD/bench/server/vantile-bench-seed"
DURATION="${DURATION:-10}"
CONNECTIONS="${CONNECTIONS:-64}"
WRK_THREADS="${WRK_THREADS:-4}"
STAGES="${STAGES:-20000}"
DATABASES="${DATABASES:-sqlite postgres}"
export BENCH_DIR="$ROOT/bench/server"

for f in "$SERVER" "$SEED"; do
  [ -x "$f" ] || { echo "missing $f: build the targets vantile-server and vantile-bench-seed" >&2; exit 1; }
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

run_db() { # run_db NAME URL
  local name="$1" url="$2"
  local work; work="$(mktemp -d /tmp/vantile-bench.XXXXXX)"
  echo "== $name: seeding $STAGES stages" >&2
  eval "$("$SEED" --db "$url" --stages "$STAGES" --out "$work" | grep '^BENCH_')"
  export BENCH_ACCOUNT BENCH_TOKEN BENCH_HOT
  export BENCH_IDS="$work/ids.txt"

  (pin "${SERVER_CPUS:-}" "$SERVER" --listen 127.0.0.1:0 --db "$url" --account-rate 0 --write-rate 0 >"$work/out" 2>"$work/err") &
  local pid=$!
  local port=""
  for _ in $(seq 1 200); do
    port="$(sed -n 's/^listening 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/out")"
    [ -n "$port" ] && break
    sleep 0.05
  done
  if [ -z "$port" ]; then cat "$work/err" >&2; kill "$pid" 2>/dev/null || true; exit 1; fi

  local tick; tick="$(getconf CLK_TCK)"
  cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  for scenario in fetch recommend search increment create; do
    local out before after
    before="$(cpu_ticks)"
    out="$( (pin "${WRK_CPUS:-}" wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"${DURATION}s" --timeout 5s --latency \
      -s "$BENCH_DIR/$scenario.lua" "http://127.0.0.1:$port") )"
    local rps p50 p99 bad
    rps="$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")"
    p50="$(awk '$1 == "50%" {print $2}' <<<"$out")"
    p99="$(awk '$1 == "99%" {print $2}' <<<"$out")"
    bad="$(awk -F': *' '/Non-2xx/ {print $2}' <<<"$out")"
    after="$(cpu_ticks)"
    # CPU time of the whole server process per request (all its threads), in microseconds.
    local total cpu_us
    total="$(awk '/requests in/ {print $1}' <<<"$out")"
    cpu_us="$(awk -v a="$before" -v b="$after" -v t="$tick" -v n="$total" 'BEGIN { if (n > 0) printf "%.0f", (b - a) * 1e6 / t / n; else print "-" }')"
    printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$scenario" "$rps" "$p50" "$p99" "$cpu_us" "${bad:-0}"
  done

  kill -TERM "$pid"
  wait "$pid" || true
  rm -rf "$work"
}

echo "| storage | scenario | req/s | p50 | p99 | server CPU µs/req | non-2xx |"
echo "| --- | --- | --- | --- | --- | --- | --- |"
for db in $DATABASES; do
  case "$db" in
  sqlite)
    dir="$(mktemp -d /tmp/vantile-bench-db.XXXXXX)"
    run_db SQLite "sqlite:$dir/bench.sqlite"
    rm -rf "$dir"
    ;;
  postgres)
    # A real cluster setting: commits are flushed to disk.
    VANTILE_PG_OPTIONS="${BENCH_PG_OPTIONS:--c fsync=on -c shared_buffers=256MB}" \
      "$ROOT/scripts/with-postgres.sh" bash -c "$(declare -f run_db pin); $(declare -p SERVER SEED DURATION CONNECTIONS WRK_THREADS STAGES SERVER_CPUS WRK_CPUS 2>/dev/null); run_db PostgreSQL \"\$VANTILE_TEST_PG\""
    ;;
  *) echo "unknown database $db" >&2; exit 1 ;;
  esac
done
