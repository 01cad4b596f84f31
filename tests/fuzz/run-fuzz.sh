#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (libFuzzer, ASan, UBSan) in build-fuzz and runs each one
# for a while from the seed corpus in tests/fuzz/corpus. A fault stops the run with a non-zero
# exit and leaves the input that caused it in build-fuzz/fuzz-artifacts/.
#   tests/fuzz/run-fuzz.sh [SECONDS_EACH] [TARGET...]     (default 30 s; every target)
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_EACH="${1:-30}"
shift || true
TARGETS=("$@")
((${#TARGETS[@]})) || TARGETS=(layout save service request)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVANTILE_FUZZ=ON -DVANTILE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target vantile_fuzz_targets
((SECONDS_EACH > 0)) || exit 0

ARTIFACTS="$PWD/build-fuzz/fuzz-artifacts"
mkdir -p "$ARTIFACTS"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for t in "${TARGETS[@]}"; do
  # New inputs go to a scratch folder; the seeds in the repository stay as they are.
  work="$(mktemp -d /tmp/vantile-fuzz-corpus.XXXXXX)"
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  status=0
  "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$t-" "$work" "tests/fuzz/corpus/$t" 2>"$work.log" || status=$?
  grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done)" "$work.log" || true
  if ((status != 0)); then
    tail -60 "$work.log" >&2
    rm -rf "$work" "$work.log"
    echo "fuzz_$t found a fault (input in $ARTIFACTS)" >&2
    exit 1
  fi
  rm -rf "$work" "$work.log"
done
