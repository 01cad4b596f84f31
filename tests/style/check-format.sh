#!/usr/bin/env bash
# Fails, naming file and line, where a C++ file of the formatted folders differs from .clang-format.
set -euo pipefail
cd "$(dirname "$0")/../.."
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "clang-format is not installed (Debian: clang-format-14)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- src server tools tests bench | grep -E '\.(cpp|h)$')
if ! report=$("$formatter" --dry-run -Werror "${files[@]}" 2>&1); then
  grep -E 'error:' <<<"$report" >&2
  echo "not formatted: run $(basename "$formatter") -i on the files above" >&2
  exit 1
fi
echo "${#files[@]} files formatted"
