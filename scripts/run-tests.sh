#!/usr/bin/env bash
# Runs the whole suite from an existing build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/with-postgres.sh ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
# CI (./test) also gives each fuzz target a short run; VANTILE_FUZZ_SECONDS=0 or unset skips it.
if [ "${VANTILE_FUZZ_SECONDS:-0}" -gt 0 ]; then
  tests/fuzz/run-fuzz.sh "$VANTILE_FUZZ_SECONDS"
fi
