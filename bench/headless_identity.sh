#!/usr/bin/env bash
# Writes what headless runs report into one folder, so two builds can be compared byte for byte:
# the bot over levels 1-100, a frozen and a playing level-100 battle through kelvane (a fresh save and
# the bot's replay of a returning player's), and the title after ten seconds.
# Usage: bench/headless_identity.sh BIN_DIR OUT_DIR, where BIN_DIR holds kelvane and kelvane-bot
# (e.g. build/release/desktop and build/release/tools/bot copied together); then diff -r two OUT_DIRs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
# Relative names keep the folder's own path out of what is compared.
cd "$out"
export KELVANE_RESOURCES="$root/resources" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fresh() { rm -rf "$scratch/data"; mkdir "$scratch/data"; export KELVANE_DATA_DIR="$scratch/data"; }

fresh
"$bin/kelvane-bot" --levels 1-100 --seed 7 --report bot-report.json > bot.txt
fresh
"$bin/kelvane-bot" --level 100 --seed 7 --record level100.replay --dump-state bot-level100.json > bot-level100.txt
fresh
"$bin/kelvane" --headless --fixed-step --seed 7 --start battle:100 --frames 10800 --dump-state battle100.json \
  > battle100.txt 2>&1
fresh
"$bin/kelvane" --headless --replay level100.replay --dump-state replay100.json > replay100.txt 2>&1
fresh
"$bin/kelvane" --headless --fixed-step --seed 7 --frames 600 --dump-state title.json > title.txt 2>&1
echo "written to $out"
