#!/usr/bin/env bash
# The window tour (bench_tour) on a virtual X display, as the window test runs the game: peak
# private memory (RssAnon) and the slowest frame over a tour of every screen, median of RUNS.
# usage: bench/app/tour.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 600x1000x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy
for run in $(seq 1 "$runs"); do
  rm -rf "$work/data"
  "$build/bench/app/bench_tour" "$here/tour.script" "$work/data"
done
