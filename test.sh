#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps"
"$root/scripts/build" test
# Tests never touch the developer's own save or display.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export KELVANE_DATA_DIR="$scratch/data"
export KELVANE_RESOURCES="$root/resources"
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$root/build/test"
"$root/scripts/with-postgres" ctest --output-on-failure --no-tests=error --parallel "$(nproc)" "$@"
# The browser version, built and played in headless Chromium (skipped, loudly, without emscripten).
"$root/web/tests/run"
