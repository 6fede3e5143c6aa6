#!/usr/bin/env bash
# Measures kelvane-cloud on SQLite under concurrent clients: builds the release programs, starts the
# service on a free loopback port with a scratch database, runs bench/cloud_load.cpp for a few client
# counts and stops the service. Figures are ratios against an empty-key query in the same run.
# Usage: bench/cloud_load.sh [ROUNDS] [CLIENT COUNTS...]   (defaults: 300 rounds; 1 8 32 clients)
# KELVANE_BENCH_STORE=URL measures another store, e.g. under scripts/with-postgres:
#   KELVANE_BENCH_STORE="postgresql:$KELVANE_TEST_POSTGRES" (that server runs without fsync).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-300}
shift || true
counts=("$@")
(( ${#counts[@]} )) || counts=(1 8 32)

"$root/scripts/build" release --target kelvane-cloud cloud_load >/dev/null
bin="$root/build/release"
scratch=$(mktemp -d)
server=""
cleanup() {
  if [[ -n "$server" ]]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Registration is not what is measured here, so passwords hash with few rounds.
"$bin/cloud/kelvane-cloud" --port 0 --store "${KELVANE_BENCH_STORE:-sqlite:$scratch/cloud.db}" --pbkdf2-iterations 1000 \
  >"$scratch/out" 2>"$scratch/requests.log" &
server=$!
for _ in $(seq 100); do
  grep -q listening "$scratch/out" 2>/dev/null && break
  sleep 0.05
done
port=$(sed -n 's/.*:\([0-9]*\) (store.*/\1/p' "$scratch/out")
[[ -n "$port" ]] || { echo "kelvane-cloud did not start" >&2; cat "$scratch/requests.log" >&2; exit 1; }
echo "$(head -n 1 "$scratch/out"); $(nproc) cores"
for n in "${counts[@]}"; do
  "$bin/bench/cloud_load" --port "$port" --clients "$n" --rounds "$rounds"
done
