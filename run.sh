#!/usr/bin/env bash
# Plays the game: installs what is missing, builds the release configuration and starts it.
# Without a display it plays a short headless demonstration instead.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps"
"$root/scripts/build" release >/dev/null
exec "$root/scripts/play" "$@"
