#!/usr/bin/env bash
# Start-up and teardown of the release kelvane on the offscreen video driver, pinned to two cores:
# process start to the title's first frame (a first start on an empty data folder, and a later one on
# the folder an earlier start left), process start to the first frame of level 100 (a returning
# player's save, so no tutorial), and from the last frame to the process's end. Prints the median and
# the range of RUNS runs of each, after one warm-up run (which fills the file cache), and the median
# phases: process start to main, the window and GL driver, the first scene, its first frame.
# Usage: bench/startup.sh [RUNS] [KELVANE]   (defaults: 11 runs; build/release/desktop/kelvane)
# KELVANE_BENCH_CPUS picks the two cores to pin to (default 0,1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-11}
bin=${2:-$root/build/release/desktop/kelvane}
export KELVANE_RESOURCES="$root/resources" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KELVANE_TIMINGS=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The returning player's save comes from a one-frame replay: kelvane prepares it like the bot's.
cat > "$scratch/battle.replay" <<EOF
{"format": "kelvane-battle-replay", "version": "$("$bin" --version | awk '{print $NF}')", "level": 100, "seed": 7, "crystalGrade": 1,
 "energyGrade": 1, "bombs": 3, "potions": 2, "frames": 1, "inputs": []}
EOF

# One run: "first-frame teardown main window scene frame", in ms.
measure() {
  local start end out
  if [[ $fresh == 1 ]]; then rm -rf "$scratch/data" && mkdir "$scratch/data"; fi
  start=${EPOCHREALTIME/./}
  out=$(KELVANE_DATA_DIR="$scratch/data" taskset -c "${KELVANE_BENCH_CPUS:-0,1}" "$bin" "$@" 2>/dev/null)
  end=${EPOCHREALTIME/./}
  at() { sed -n "s/^timing $1 //p" <<< "$out"; }
  local main window scene first teardown
  main=$(at main) window=$(at window) scene=$(at scene) first=$(at first-frame) teardown=$(at teardown)
  echo "$(( (first - start) / 1000 )) $(( (end - teardown) / 1000 )) $(( (main - start) / 1000 ))" \
    "$(( (window - main) / 1000 )) $(( (scene - window) / 1000 )) $(( (first - scene) / 1000 ))"
}

# Median and range of one column of numbers.
summary() {
  sort -n | awk '{v[NR] = $1} END {printf "median %d ms (min %d, max %d, %d runs)", v[int((NR + 1) / 2)], v[1], v[NR], NR}'
}
median() {
  sort -n | awk '{v[NR] = $1} END {printf "%d", v[int((NR + 1) / 2)]}'
}

report() {
  local name=$1
  shift
  measure "$@" > /dev/null
  : > "$scratch/runs"
  for (( i = 0; i < runs; i++ )); do measure "$@" >> "$scratch/runs"; done
  echo "$name: start to first frame $(cut -d' ' -f1 "$scratch/runs" | summary); teardown $(cut -d' ' -f2 "$scratch/runs" | summary)"
  echo "  phases (medians): to main $(cut -d' ' -f3 "$scratch/runs" | median) ms, window and driver" \
    "$(cut -d' ' -f4 "$scratch/runs" | median) ms, first scene $(cut -d' ' -f5 "$scratch/runs" | median) ms," \
    "first frame $(cut -d' ' -f6 "$scratch/runs" | median) ms"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
fresh=1
report "title, first start" --fixed-step --frames 1
fresh=0
report "title, later start" --fixed-step --frames 1
fresh=1
report "battle 100" --replay "$scratch/battle.replay"
