#!/usr/bin/env bash
# Runs bench/battle_render from a release build on two cores, headless. Arguments go to the
# benchmark, e.g. --benchmark_filter=software or --benchmark_filter=/60/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KELVANE_RESOURCES="$root/resources"
exec taskset -c 0,1 "$root/build/release/bench/battle_render" "$@"
