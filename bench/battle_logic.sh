#!/usr/bin/env bash
# How much faster than real time the release kelvane runs a battle's logic headless, pinned to two
# cores: 180 s of level 100 (10800 fixed steps) against one step, the difference being the logic.
# Twice: as `--start battle:100` starts it on a fresh save (the tutorial holds the battle), and playing
# on a returning player's save (a replay without touches, so the crystal is left to the enemies).
# Prints the median of RUNS runs of each (after one warm-up).
# Usage: bench/battle_logic.sh [RUNS] [KELVANE]   (defaults: 7 runs; build/release/desktop/kelvane)
# KELVANE_BENCH_CPUS picks the two cores to pin to (default 0,1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
bin=${2:-$root/build/release/desktop/kelvane}
export KELVANE_RESOURCES="$root/resources" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

replay() {
  cat > "$scratch/$1.replay" <<EOF
{"format": "kelvane-battle-replay", "version": "$("$bin" --version)", "level": 100, "seed": 7, "crystalGrade": 1,
 "energyGrade": 1, "bombs": 3, "potions": 2, "frames": $1, "inputs": []}
EOF
  echo "$scratch/$1.replay"
}

# Median wall milliseconds of the command.
median_ms() {
  local start end
  : > "$scratch/times"
  for (( i = 0; i <= runs; i++ )); do
    rm -rf "$scratch/data" && mkdir "$scratch/data"
    start=${EPOCHREALTIME/./}
    KELVANE_DATA_DIR="$scratch/data" taskset -c "${KELVANE_BENCH_CPUS:-0,1}" "$bin" "$@" > /dev/null 2>&1
    end=${EPOCHREALTIME/./}
    (( i > 0 )) && echo $(( (end - start) / 1000 )) >> "$scratch/times"
  done
  sort -n "$scratch/times" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

report() {
  local name=$1 one=$2 full=$3
  local logic=$(( full - one ))
  (( logic > 0 )) || logic=1
  echo "$name: 10800 steps $full ms, 1 step $one ms: 180 s of logic in $logic ms, $(( 180000 / logic ))x real time"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
report "battle:100 (fresh save)" "$(median_ms --headless --fixed-step --start battle:100 --frames 1)" \
  "$(median_ms --headless --fixed-step --start battle:100 --frames 10800)"
report "level 100 playing" "$(median_ms --headless --replay "$(replay 1)")" \
  "$(median_ms --headless --replay "$(replay 10800)")"
