#!/usr/bin/env python3
"""kelvane-cloud on SQLite, killed with SIGKILL three times while eight players upload their saves
and started again on the same file each time: every upload that was acknowledged must be stored
afterwards. Each upload is a new document, so every one is a real write that has to be synced. The
load is bounded: a fixed number of uploads per player."""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

from uploading_players import acknowledged, lost_uploads, register_players

PLAYERS = 8
UPLOADS = 150
KILLS = 3
RETRIES = 100


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start(program, store, port):
    service = subprocess.Popen([program, "--port", str(port), "--store", "sqlite:" + store,
                                "--pbkdf2-iterations", "1000"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return service
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("the service did not start")


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="kelvane-kill-")
    store = os.path.join(folder, "cloud.db")
    port = free_port()
    url = "http://127.0.0.1:%d" % port
    service = start(program, store, port)
    try:
        players = register_players(url, PLAYERS, "player%d", UPLOADS, RETRIES)
        for p in players:
            p.start()
        for kill in range(1, KILLS + 1):
            while acknowledged(players) < PLAYERS * UPLOADS * kill // (KILLS + 1):
                time.sleep(0.005)
            service.send_signal(signal.SIGKILL)
            service.wait()
            service = start(program, store, port)
        for p in players:
            p.join()

        lost = lost_uploads(url, players)
        total = acknowledged(players)
        print("killed %d times; %d uploads acknowledged, %d lost; %d players gave up"
              % (KILLS, total, lost, sum(p.gave_up for p in players)))
        return 0 if lost == 0 and total == PLAYERS * UPLOADS else 1
    finally:
        service.kill()
        service.wait()
        subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    sys.exit(main())
