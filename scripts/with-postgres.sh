#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster: VANTILE_TEST_PG holds its connection string.
# VANTILE_PG_OPTIONS replaces the server options (default "-c fsync=off", fine for tests;
# benchmarks pass "-c fsync=on"). The cluster lives in a temporary folder, listens on a free loopback port and its own socket
# folder, and is stopped and removed when the command ends, however it ends.
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

PGBIN="${PGBIN:-}"
if [ -z "$PGBIN" ]; then
  for d in /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && PGBIN="$d"
  done
fi
if [ -z "$PGBIN" ] || [ ! -x "$PGBIN/initdb" ]; then
  echo "with-postgres: initdb not found (install postgresql, or set PGBIN)" >&2
  exit 1
fi

DIR="$(mktemp -d /tmp/vantile-pg.XXXXXX)"
chmod 755 "$DIR"
mkdir -p "$DIR/data" "$DIR/run"

# initdb and postgres refuse to run as root: run them as the postgres user then.
AS=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R postgres:postgres "$DIR"
  AS=(runuser -u postgres --)
fi

cleanup() {
  if [ -f "$DIR/data/postmaster.pid" ]; then
    "${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/data" -m immediate -w -t 20 stop >/dev/null 2>&1 || true
  fi
  rm -rf "$DIR"
}
trap cleanup EXIT INT TERM

"${AS[@]}" "$PGBIN/initdb" -D "$DIR/data" -U vantile --auth=trust --no-locale -E UTF8 >"$DIR/initdb.log" 2>&1 || {
  cat "$DIR/initdb.log" >&2
  exit 1
}

# A free loopback port: a random one nobody answers on; another try if the start still loses a race.
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
started=0
for _ in 1 2 3 4 5 6 7 8; do
  PORT=$((20000 + RANDOM % 40000))
  port_in_use "$PORT" && continue
  if "${AS[@]}" "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/postgres.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -p $PORT -k $DIR/run -c max_connections=200 ${VANTILE_PG_OPTIONS:--c fsync=off}" \
    start >/dev/null; then
    started=1
    break
  fi
done
if ((started == 0)); then
  cat "$DIR/postgres.log" >&2
  exit 1
fi

export VANTILE_TEST_PG="postgresql://vantile@127.0.0.1:$PORT/postgres"
set +e
"$@"
status=$?
set -e
exit $status
