#!/usr/bin/env bash
# Runs one headless scenario script in a fresh data folder, with the project's texts and either
# the built-in stages or the small fixture stages of this folder (FIXTURE_STAGES=1).
# usage: run-scenario.sh VANTILE SCRIPT [extra vantile arguments...]
set -euo pipefail
vantile=$1
script=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../resources" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/resources"
ln -s "$resources/Masters" "$work/resources/Masters"
if [ "${FIXTURE_STAGES:-0}" = "1" ]; then
  mkdir -p "$work/resources/Stages"
  cp "$here/fixture_stages.txt" "$work/resources/Stages/main_stages.txt"
else
  ln -s "$resources/Stages" "$work/resources/Stages"
fi
# "# save: KEY TYPE VALUE" lines of a script set save entries before the run, "# saved: TEXT"
# lines require TEXT in the save dump after it (both through vantile-tool, beside the game),
# "# written: FILE.png" lines a PNG picture of that name in the data folder after it.
tool=${VANTILE_TOOL:-$(dirname "$vantile")/../../tools/vantile-tool}
while read -r key type value; do
  "$tool" save set "$key" "$type" "$value" --data-dir "$work/data" > /dev/null
done < <(sed -n 's/^# save: //p' "$script")
# Screenshots named in a script land in SCREENSHOT_DIR (the build folder by default).
export SCREENSHOT_DIR=${SCREENSHOT_DIR:-$PWD}
# A line "restart" ends the game there and starts it again on the same data folder: the script
# is cut into parts, each run by its own process.
sed "s|\$SCREENSHOT_DIR|$SCREENSHOT_DIR|g" "$script" |
  awk -v dir="$work" 'BEGIN { part = 1 } /^restart[ \t]*$/ { part++; next } { print > (dir "/part" part ".txt") }'
for part in $(ls "$work"/part*.txt | sort -V); do
  VANTILE_RESOURCES="$work/resources" timeout 120 "$vantile" --headless --data-dir "$work/data" --script "$part" "$@"
done
# The dump is read whole first: grep -q stops at its first match, and under pipefail the tool's
# broken pipe would fail the check at random.
saved=$("$tool" save dump --data-dir "$work/data")
while read -r text; do
  if ! grep -qF -- "$text" <<< "$saved"; then
    echo "the save holds no '$text'" >&2
    exit 1
  fi
done < <(sed -n 's/^# saved: //p' "$script")
# "# unsaved: TEXT" lines require TEXT nowhere in it.
while read -r text; do
  if grep -qF -- "$text" <<< "$saved"; then
    echo "the save holds '$text'" >&2
    exit 1
  fi
done < <(sed -n 's/^# unsaved: //p' "$script")
while read -r file; do
  if [ "$(head -c 4 "$work/data/$file" 2>/dev/null | od -An -c | tr -d ' ')" != "211PNG" ]; then
    echo "the data folder holds no PNG picture '$file'" >&2
    exit 1
  fi
done < <(sed -n 's/^# written: //p' "$script")
