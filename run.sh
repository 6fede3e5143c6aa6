#!/usr/bin/env bash
# Plays the game: installs what is missing, builds the release configuration and starts it.
# Without a display it plays a short headless demonstration instead.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps"
# --web [serve options]: the browser version, served with the cloud API; prints the address to open.
if [[ "${1:-}" == "--web" ]]; then
  shift
  "$root/web/scripts/build" >/dev/null
  "$root/scripts/build" release --target kelvane-cloud >/dev/null
  exec "$root/web/scripts/serve" "$@"
fi
# The build shows its progress (one line that counts up on a terminal); compiler messages stay in
# the log, and only a failed build shows them.
log="$root/build/run-build.log"
mkdir -p "$root/build"
echo "Building kelvane (the first build takes a few minutes; later ones only what changed)..."
if ! "$root/scripts/build" release 2>&1 | tee "$log" | "$root/scripts/build-progress"; then
  echo "The build failed; the end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
fi
# Saves go to a local cloud service unless KELVANE_CLOUD_URL names another; without one the game
# still plays on its local save.
cloud=()
if [[ -z "${KELVANE_CLOUD_URL:-}" ]] && url=$("$root/cloud/start-local"); then cloud=(--cloud "$url"); fi
exec "$root/scripts/play" "${cloud[@]}" "$@"
