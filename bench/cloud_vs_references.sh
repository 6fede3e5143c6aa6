#!/usr/bin/env bash
# kelvane-cloud against two references measured in the same run, all on loopback:
#   uploads (durable: answered only after the store synced them) against Redis SET of a 3 kB value
#   with appendonly yes / appendfsync everysec, and queries against nginx serving a 3 kB JSON file,
#   on SQLite and on PostgreSQL (fsync on), at 1, 8, 32 and 128 clients.
# The load generators (wrk, redis-benchmark) run on cores 0-1, every server on cores 2-3. Each row ends
# with the machine's 1-minute load average when it was measured: on a shared machine the figures only
# mean something next to it.
# Usage: bench/cloud_vs_references.sh [SECONDS per run] [CLIENT COUNTS...]  (default 5; 1 8 32 128)
# KELVANE_BENCH_SAME_DOCUMENT=1 uploads one document over and over instead of a new one each time.
# KELVANE_BENCH_FLAGS adds kelvane-cloud options (e.g. "--workers 128"); KELVANE_BENCH_LOAD_CPUS and
# KELVANE_BENCH_SERVER_CPUS move the load and the servers off cores 0,1 and 2,3; KELVANE_BENCH_STORES
# picks the stores (default "sqlite postgresql").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
shift || true
counts=("$@")
(( ${#counts[@]} )) || counts=(1 8 32 128)
load_cpus=${KELVANE_BENCH_LOAD_CPUS:-0,1}
server_cpus=${KELVANE_BENCH_SERVER_CPUS:-2,3}
accounts=128
# Every upload a new document unless KELVANE_BENCH_SAME_DOCUMENT=1: SQLite writes (and syncs) nothing
# for a document that is already stored, which no game's upload of a changed save gets.
same_document=false
[[ ${KELVANE_BENCH_SAME_DOCUMENT:-0} == 1 ]] && same_document=true

for tool in wrk redis-server redis-benchmark nginx taskset; do
  command -v "$tool" >/dev/null || { echo "cloud_vs_references: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
"$root/scripts/build" release --target kelvane-cloud >/dev/null
program="$root/build/release/cloud/kelvane-cloud"
scratch=$(mktemp -d /tmp/kelvane-bench.XXXXXX)
chmod o+x "$scratch"
pids=()
pg_data=""
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
owner=()
if [[ $(id -u) -eq 0 ]]; then owner=(runuser -u postgres --); fi
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [[ -n "$pg_data" ]]; then "${owner[@]}" "$bindir/pg_ctl" -D "$pg_data" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
wait_port() { for _ in $(seq 200); do (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0; sleep 0.05; done; return 1; }

# A 3 kB save-like document: the JSON file nginx serves and the value that is uploaded.
python3 - "$scratch" <<'PY'
import json, sys
doc = {"money": 54321, "lastlevel": 12}
for level in range(1, 101):
    doc["uplevel_star_%d" % level] = level % 5
while len(json.dumps(doc, separators=(",", ":"))) < 3000:
    doc["pad_%d" % len(doc)] = 123456
text = json.dumps(doc, separators=(",", ":"))
open(sys.argv[1] + "/doc.json", "w").write(text)
open(sys.argv[1] + "/doc.lua", "w").write("doc = " + json.dumps(json.dumps(text)) + "\n")
PY

# "REQUESTS_PER_SECOND P99_MS NON_2XX" from wrk's report.
wrk_run() {
  local clients=$1 script=$2 url=$3 threads=2
  (( clients < 2 )) && threads=1
  taskset -c "$load_cpus" wrk -t"$threads" -c"$clients" -d"${seconds}s" --latency -s "$script" "$url" 2>&1 |
    awk '
      /Requests\/sec/ { rps = $2 }
      /^ +99%/ { v = $2; unit = v; gsub(/[0-9.]/, "", unit); gsub(/[a-z]/, "", v);
                 p99 = (unit == "us") ? v / 1000 : (unit == "s") ? v * 1000 : v }
      /Non-2xx/ { bad = $NF }
      END { printf "%s %.2f %d\n", rps, p99, bad + 0 }'
}

cat >"$scratch/get.lua" <<'LUA'
request = function() return wrk.format("GET", wrk.path) end
LUA

# The cloud requests, spread over many accounts so that clients do not queue on one row.
make_scripts() {
  local url=$1 dir=$2
  python3 - "$url" "$dir" "$accounts" <<'PY'
import json, sys, urllib.request
url, folder, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
rows = []
for i in range(n):
    body = json.dumps({"name": "bench%d" % i, "password": "bench-password"}).encode()
    req = urllib.request.Request(url + "/api/account/register", data=body, method="POST")
    data = json.loads(urllib.request.urlopen(req).read())["data"]
    rows.append('{uid=%d, token="%s"}' % (data["uid"], data["token"]))
open(folder + "/accounts.lua", "w").write("accounts = {" + ",".join(rows) + "}\n")
PY
  for op in update query; do
    cat >"$dir/$op.lua" <<LUA
dofile("$scratch/doc.lua")
dofile("$dir/accounts.lua")
same_document = ${same_document}
local threads = 0
function setup(thread) thread:set("id", threads); threads = threads + 1 end
local i = 0
function request()
  i = i + 1
  local a = accounts[((id or 0) * 61 + i) % #accounts + 1]
  local path = "/api/player/kv/$op?gameId=kelvaneDefense&uid=" .. a.uid .. "&key=user_info"
  local headers = {["Authorization"] = "Bearer " .. a.token, ["Content-Type"] = "application/json; charset=utf-8"}
  if "$op" == "update" then
    local value = doc
    if not same_document then
      -- A save that changed since the last upload, as a game's is: doc is a JSON string of an object.
      value = '"{\\\\"n\\\\":' .. ((id or 0) * 1000000000 + i) .. ',' .. string.sub(doc, 3)
    end
    local body = '{"gameId":"kelvaneDefense","key":"user_info","uid":' .. a.uid .. ',"value":' .. value .. '}'
    return wrk.format("POST", path, headers, body)
  end
  return wrk.format("GET", path, headers)
end
LUA
  done
}

# Sets cloud_port. Not called in $(...): the service's pid must reach this shell's list, or the
# clean-up would leave it running.
start_cloud() {
  local store=$1
  cloud_port=$(free_port)
  taskset -c "$server_cpus" "$program" --port "$cloud_port" --store "$store" --pbkdf2-iterations 1000 \
    --max-connections 20000 ${KELVANE_BENCH_FLAGS:-} >"$scratch/cloud-$cloud_port.out" 2>/dev/null &
  pids+=($!)
  wait_port "$cloud_port"
}

# References.
nginx_port=$(free_port)
mkdir -p "$scratch/nginx"
chmod 0777 "$scratch/nginx"
cat >"$scratch/nginx/nginx.conf" <<CONF
daemon off;
worker_processes 2;
pid $scratch/nginx/nginx.pid;
error_log $scratch/nginx/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $scratch/nginx/body;
  proxy_temp_path $scratch/nginx/proxy;
  fastcgi_temp_path $scratch/nginx/fastcgi;
  uwsgi_temp_path $scratch/nginx/uwsgi;
  scgi_temp_path $scratch/nginx/scgi;
  server { listen 127.0.0.1:$nginx_port; root $scratch; default_type application/json; }
}
CONF
taskset -c "$server_cpus" nginx -p "$scratch/nginx" -c "$scratch/nginx/nginx.conf" 2>/dev/null &
pids+=($!)
redis_port=$(free_port)
mkdir -p "$scratch/redis"
taskset -c "$server_cpus" redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$scratch/redis" \
  --appendonly yes --appendfsync everysec --save "" --io-threads 1 >/dev/null &
pids+=($!)
wait_port "$nginx_port"
wait_port "$redis_port"

# PostgreSQL with fsync on: an acknowledged upload is on disk.
pg_port=$(free_port)
mkdir -p "$scratch/pg"
if (( ${#owner[@]} )); then chown postgres: "$scratch/pg"; fi
pg_data="$scratch/pg/data"
"${owner[@]}" "$bindir/initdb" -D "$pg_data" -U kelvane --auth=trust -E UTF8 >/dev/null
"${owner[@]}" "$bindir/pg_ctl" -D "$pg_data" -l "$scratch/pg/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $scratch/pg -c max_connections=200" start >/dev/null
"${owner[@]}" "$bindir/createdb" -h 127.0.0.1 -p "$pg_port" -U kelvane bench
pg_pid=$(head -n 1 "$pg_data/postmaster.pid")
# The database server shares the service's cores, as the service does with SQLite.
taskset -a -p -c "$server_cpus" "$pg_pid" >/dev/null 2>&1 || true
for child in $(pgrep -P "$pg_pid"); do taskset -p -c "$server_cpus" "$child" >/dev/null 2>&1 || true; done

declare -A ports
start_cloud "sqlite:$scratch/cloud.db"
ports[sqlite]=$cloud_port
# Through the unix socket, as cloud/deploy-local connects: cheaper than loopback TCP.
start_cloud "postgresql:host=$scratch/pg port=$pg_port user=kelvane dbname=bench"
ports[postgresql]=$cloud_port
read -r -a stores <<<"${KELVANE_BENCH_STORES:-sqlite postgresql}"
for store in "${stores[@]}"; do
  mkdir -p "$scratch/$store"
  make_scripts "http://127.0.0.1:${ports[$store]}" "$scratch/$store"
done

echo "loopback, $(nproc) cores; load on cores $load_cpus, servers on $server_cpus; ${seconds}s per run; document $(wc -c <"$scratch/doc.json") bytes; the same one each upload: $same_document"
printf "%-8s %-11s %7s | %9s %8s | %9s %8s | %9s %8s | %7s %7s | %s\n" clients store "" "upload/s" "p99 ms" \
  "query/s" "p99 ms" "redis/s" "nginx/s" "up:redis" "q:nginx" load
for n in "${counts[@]}"; do
  read -r nginx_rps nginx_p99 _ < <(wrk_run "$n" "$scratch/get.lua" "http://127.0.0.1:$nginx_port/doc.json")
  redis_line=$(taskset -c "$load_cpus" redis-benchmark -p "$redis_port" -t set -d 3072 -c "$n" \
    -n $(( n < 8 ? 20000 : n * 2500 )) --csv 2>/dev/null | tail -n 1)
  redis_rps=$(echo "$redis_line" | cut -d, -f2 | tr -d '"')
  for store in "${stores[@]}"; do
    read -r up_rps up_p99 up_bad < <(wrk_run "$n" "$scratch/$store/update.lua" "http://127.0.0.1:${ports[$store]}")
    read -r q_rps q_p99 q_bad < <(wrk_run "$n" "$scratch/$store/query.lua" "http://127.0.0.1:${ports[$store]}")
    if (( up_bad + q_bad > 0 )); then echo "  ($store, $n clients: $up_bad uploads and $q_bad queries were refused)"; fi
    printf "%-8s %-11s %7s | %9.0f %8.2f | %9.0f %8.2f | %9.0f %8.0f | %6.1f%% %6.1f%% | %s\n" "$n" "$store" "" \
      "$up_rps" "$up_p99" "$q_rps" "$q_p99" "$redis_rps" "$nginx_rps" \
      "$(echo "100 * $up_rps / $redis_rps" | bc -l)" "$(echo "100 * $q_rps / $nginx_rps" | bc -l)" \
      "$(cut -d' ' -f1 /proc/loadavg)"
  done
done
