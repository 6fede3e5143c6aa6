#!/usr/bin/env bash
# Runs bench/battle_render from a release build on two cores, headless. With no arguments every
# renderer's cases run in a process of their own, so that each one's peak memory is its own; with
# arguments, they go to the benchmark as they are (e.g. --benchmark_filter=battleRender/software/60/).
# KELVANE_BENCH_CPUS picks the two cores to pin to (default 0,1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KELVANE_RESOURCES="$root/resources"
bench=(taskset -c "${KELVANE_BENCH_CPUS:-0,1}" "$root/build/release/bench/battle_render")
if (( $# )); then exec "${bench[@]}" "$@"; fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for filter in battleRender/opengl/ battleRender/software/ battleRender/null/ battleMemory/opengl battleMemory/software; do
  "${bench[@]}" --benchmark_filter="$filter"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
