#!/usr/bin/env python3
"""A player's request while many slow clients hold connections open: starts kelvane-cloud (release
build) on a scratch SQLite store, opens SLOW connections that each send half a request header and
then one more header byte every 2 s (as a client on a bad line or a slowloris attacker does), and
times a normal authenticated query on a fresh connection, 200 times, before and while they are open.
Bounded: the slow clients stop after the measurement. Usage: bench/cloud_slow_clients.py [SLOW]"""
import http.client
import json
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SLOW = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
SAMPLES = 200


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    return s.getsockname()[1]


def timed_queries(port, uid, token):
    times = []
    for _ in range(SAMPLES):
        start = time.perf_counter()
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
        c.request("GET", "/api/player/kv/query?gameId=kelvaneDefense&uid=%d&key=user_info" % uid,
                  headers={"Authorization": "Bearer " + token})
        answer = c.getresponse()
        answer.read()
        c.close()
        if answer.status != 200:
            raise SystemExit("query answered %d" % answer.status)
        times.append((time.perf_counter() - start) * 1000)
    times.sort()
    return "median %.2f ms, p99 %.2f ms, max %.2f ms" % (
        statistics.median(times), times[int(len(times) * 0.99) - 1], times[-1])


def main():
    subprocess.run([os.path.join(ROOT, "scripts", "build"), "release", "--target", "kelvane-cloud"],
                   check=True, stdout=subprocess.DEVNULL)
    folder = tempfile.mkdtemp(prefix="kelvane-slow-")
    port = free_port()
    server = subprocess.Popen([os.path.join(ROOT, "build", "release", "cloud", "kelvane-cloud"), "--port", str(port),
                               "--store", "sqlite:" + folder + "/cloud.db", "--pbkdf2-iterations", "1000"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", port)).close()
                break
            except OSError:
                time.sleep(0.05)
        c = http.client.HTTPConnection("127.0.0.1", port)
        c.request("POST", "/api/account/register", json.dumps({"name": "steady", "password": "steady-pass"}))
        data = json.loads(c.getresponse().read())["data"]
        print("no slow clients:      ", timed_queries(port, data["uid"], data["token"]))

        slow = []
        for _ in range(SLOW):
            s = socket.create_connection(("127.0.0.1", port))
            s.sendall(b"GET /api/player/kv/query HTTP/1.1\r\nHost: x\r\nX-Slow: ")
            slow.append(s)
        stop = threading.Event()

        def trickle():
            while not stop.wait(2.0):
                for s in slow:
                    try:
                        s.send(b"a")
                    except OSError:
                        pass
        t = threading.Thread(target=trickle)
        t.start()
        print("%d slow clients open: " % SLOW, timed_queries(port, data["uid"], data["token"]))
        stop.set()
        t.join()
        for s in slow:
            s.close()
    finally:
        server.terminate()
        server.wait()
        subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    main()
