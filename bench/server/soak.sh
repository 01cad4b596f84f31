#!/usr/bin/env bash
# Soak test of vantile-server (not part of CI): mixed load (soak.lua) at 64 connections for
# MINUTES minutes on each store, one wrk run per minute so each minute reports its own figures.
# Per minute: requests/s, p99, non-2xx and socket errors as wrk saw them, and at its end the
# server's resident memory and (SQLite) the size of the write-ahead log.
#   bench/server/soak.sh [BUILD_DIR]
# Environment: MINUTES (default 10), CONNECTIONS (64), WRK_THREADS (4), STAGES (20000),
# DATABASES ("sqlite postgres"), BENCH_PG_OPTIONS (default "-c fsync=on -c shared_buffers=256MB").
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
SERVER="$BUILD/server/vantile-server"
SEED="$BUILD/bench/server/vantile-bench-seed"
MINUTES="${MINUTES:-10}"
CONNECTIONS="${CONNECTIONS:-64}"
WRK_THREADS="${WRK_THREADS:-4}"
STAGES="${STAGES:-20000}"
DATABASES="${DATABASES:-sqlite postgres}"
export BENCH_DIR="$ROOT/bench/server"
for f in "$SERVER" "$SEED"; do
  [ -x "$f" ] || { echo "missing $f: build the targets vantile-server and vantile-bench-seed" >&2; exit 1; }
done
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/deps.sh)" >&2; exit 1; }
export VANTILE_APP_ID="soak-app-$RANDOM$RANDOM"
export VANTILE_REST_KEY="soak-key-$RANDOM$RANDOM$RANDOM"

soak_db() { # soak_db NAME URL WALFILE
  local name="$1" url="$2" walfile="$3"
  local work; work="$(mktemp -d /tmp/vantile-soak.XXXXXX)"
  echo "== $name: seeding $STAGES stages" >&2
  eval "$("$SEED" --db "$url" --stages "$STAGES" --out "$work" | grep '^BENCH_')"
  export BENCH_ACCOUNT BENCH_TOKEN BENCH_HOT
  export BENCH_IDS="$work/ids.txt"
  "$SERVER" --listen 127.0.0.1:0 --db "$url" --account-rate 0 --network-account-rate 0 --server-account-rate 0 --write-rate 0 --pattern-rate 0 >"$work/out" 2>"$work/err" &
  local pid=$! port=""
  for _ in $(seq 1 200); do
    port="$(sed -n 's/^listening 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/out")"
    [ -n "$port" ] && break
    sleep 0.05
  done
  if [ -z "$port" ]; then cat "$work/err" >&2; kill "$pid" 2>/dev/null || true; exit 1; fi
  echo "| $name | 0 | | | | | $(awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$pid/status") MB | $( [ -f "$walfile" ] && du -m --apparent-size "$walfile" | cut -f1 || echo -) |"
  for minute in $(seq 1 "$MINUTES"); do
    local out rps p99 bad errs rss wal
    out="$(wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d60s --timeout 5s --latency -s "$BENCH_DIR/soak.lua" "http://127.0.0.1:$port")"
    rps="$(awk '/^Requests\/sec:/ {printf "%.0f", $2}' <<<"$out")"
    p99="$(awk '$1 == "99%" {print $2}' <<<"$out")"
    bad="$(awk -F': *' '/Non-2xx/ {print $2}' <<<"$out")"
    errs="$(awk '/Socket errors/ {print $0}' <<<"$out" | sed 's/^ *Socket errors: *//')"
    rss="$(awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$pid/status")"
    wal="-"
    [ -f "$walfile" ] && wal="$(du -m --apparent-size "$walfile" | cut -f1)"
    echo "| $name | $minute | $rps | $p99 | ${bad:-0} | ${errs:-none} | $rss MB | $wal |"
  done
  kill -TERM "$pid"
  wait "$pid" || true
  rm -rf "$work"
}

echo "| store | minute | req/s | p99 | non-2xx | socket errors | server RSS | WAL MB |"
echo "| --- | --- | --- | --- | --- | --- | --- | --- |"
for db in $DATABASES; do
  case "$db" in
  sqlite)
    dir="$(mktemp -d /tmp/vantile-soak-db.XXXXXX)"
    soak_db SQLite "sqlite:$dir/soak.sqlite" "$dir/soak.sqlite-wal"
    rm -rf "$dir"
    ;;
  postgres)
    VANTILE_PG_OPTIONS="${BENCH_PG_OPTIONS:--c fsync=on -c shared_buffers=256MB}" \
      "$ROOT/scripts/with-postgres.sh" bash -c "$(declare -f soak_db); $(declare -p SERVER SEED MINUTES CONNECTIONS WRK_THREADS STAGES); soak_db PostgreSQL \"\$VANTILE_TEST_PG\" /nonexistent"
    ;;
  *) echo "unknown database $db" >&2; exit 1 ;;
  esac
done
