#!/usr/bin/env bash
# How much faster than real time the release kelvane runs a battle's logic headless, pinned to two
# cores: 180 s of level 100 (10800 fixed steps) against one step, the difference being the logic.
# Twice: as `--start battle:100` starts it on a fresh save (the tutorial holds the battle), and playing
# on a returning player's save (a replay without touches, so the crystal is left to the enemies).
# Prints the median of RUNS runs of each (after one warm-up), from the wall clock around the process and
# from the game's own first-frame and teardown moments (KELVANE_TIMINGS), which leave out start-up and
# exit: their noise is larger than the 180 s of logic itself.
# Usage: bench/battle_logic.sh [RUNS] [KELVANE]   (defaults: 7 runs; build/release/desktop/kelvane)
# KELVANE_BENCH_CPUS picks the two cores to pin to (default 0,1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
bin=${2:-$root/build/release/desktop/kelvane}
export KELVANE_RESOURCES="$root/resources" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KELVANE_TIMINGS=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

replay() {
  cat > "$scratch/$1.replay" <<EOF
{"format": "kelvane-battle-replay", "version": "$("$bin" --version)", "level": 100, "seed": 7, "crystalGrade": 1,
 "energyGrade": 1, "bombs": 3, "potions": 2, "frames": $1, "inputs": []}
EOF
  echo "$scratch/$1.replay"
}

# "WALL_MS LOOP_US": medians of the wall milliseconds around the command and of the microseconds from
# its first frame to its teardown.
medians() {
  local start end out first last
  : > "$scratch/wall"
  : > "$scratch/loop"
  for (( i = 0; i <= runs; i++ )); do
    rm -rf "$scratch/data" && mkdir "$scratch/data"
    start=${EPOCHREALTIME/./}
    out=$(KELVANE_DATA_DIR="$scratch/data" taskset -c "${KELVANE_BENCH_CPUS:-0,1}" "$bin" "$@" 2> /dev/null)
    end=${EPOCHREALTIME/./}
    first=$(sed -n 's/^timing first-frame //p' <<< "$out")
    last=$(sed -n 's/^timing teardown //p' <<< "$out")
    if (( i > 0 )); then
      echo $(( (end - start) / 1000 )) >> "$scratch/wall"
      echo $(( last - first )) >> "$scratch/loop"
    fi
  done
  local middle='{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
  echo "$(sort -n "$scratch/wall" | awk "$middle") $(sort -n "$scratch/loop" | awk "$middle")"
}

report() {
  local name=$1 one full
  read -r -a one <<< "$2"
  read -r -a full <<< "$3"
  local logic=$(( full[0] - one[0] )) loop=$(( full[1] - one[1] ))
  (( logic > 0 )) || logic=1
  (( loop > 0 )) || loop=1
  echo "$name: 10800 steps $((full[0])) ms, 1 step $((one[0])) ms: $(( 180000 / logic ))x real time by the wall clock;" \
    "first frame to teardown $(( full[1] / 1000 )) ms against $(( one[1] / 1000 )) ms: $(( 180000000 / loop ))x"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
report "battle:100 (fresh save)" "$(medians --headless --fixed-step --start battle:100 --frames 1)" \
  "$(medians --headless --fixed-step --start battle:100 --frames 10800)"
report "level 100 playing" "$(medians --headless --replay "$(replay 1)")" \
  "$(medians --headless --replay "$(replay 10800)")"
