#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers, and runs every test: each test program once as a
# whole, where state that outlives one test (a static pointer, a singleton left running) meets the
# tests after it, then each test in a process of its own through ctest. Arguments go to ctest alone.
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
# Both cloud stores are meant to be tested here: a PostgreSQL case that cannot run fails.
export KELVANE_REQUIRE_POSTGRES=1
cd "$root/build/test"
if (( $# == 0 )); then
  # Every fuzz target for a few seconds from its seeds (scripts/fuzz SECONDS runs them longer).
  "$root/scripts/fuzz" --fresh 3
  "$root/scripts/with-postgres" "$root/scripts/run-whole-suites" "$root/build/test" "$scratch/whole"
  # The browser version, built and played in headless Chromium (skipped, loudly, without emscripten).
  "$root/web/tests/run"
fi
"$root/scripts/with-postgres" ctest --output-on-failure --no-tests=error --parallel "$(nproc)" "$@"
