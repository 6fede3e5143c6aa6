#!/usr/bin/env python3
"""kelvane-cloud on SQLite, killed with SIGKILL three times while eight players upload their saves
and started again on the same file each time: every upload that was acknowledged must be stored
afterwards. Each upload is a new document, so every one is a real write that has to be synced. The
load is bounded: a fixed number of uploads per player."""
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

PLAYERS = 8
UPLOADS = 150
KILLS = 3
RETRIES = 100


def call(url, path, body=None, token=None):
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(url + path, data=data, method="POST" if data is not None else "GET")
    request.add_header("Content-Type", "application/json; charset=utf-8")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(request, timeout=10) as answer:
            return answer.status, json.loads(answer.read())
    except urllib.error.HTTPError as refused:
        return refused.code, None
    except (urllib.error.URLError, OSError):
        return 0, None


def kv_path(op, uid):
    return "/api/player/kv/%s?gameId=kelvaneDefense&uid=%d&key=user_info" % (op, uid)


class Player(threading.Thread):
    def __init__(self, url, uid, token):
        super().__init__()
        self.url, self.uid, self.token = url, uid, token
        self.acknowledged = 0
        self.gave_up = False

    def run(self):
        for seq in range(1, UPLOADS + 1):
            document = json.dumps({"money": 1000 + seq, "seq": seq}, separators=(",", ":"))
            body = {"gameId": "kelvaneDefense", "key": "user_info", "uid": self.uid, "value": document}
            for _ in range(RETRIES):
                status, _answer = call(self.url, kv_path("update", self.uid), body, self.token)
                if status == 200:
                    self.acknowledged = seq
                    break
                time.sleep(0.05)
            else:
                self.gave_up = True
                return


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
        players = []
        for n in range(PLAYERS):
            status, answer = call(url, "/api/account/register", {"name": "player%d" % n, "password": "kill-test-pass"})
            assert status == 200, status
            players.append(Player(url, answer["data"]["uid"], answer["data"]["token"]))
        for p in players:
            p.start()
        for kill in range(1, KILLS + 1):
            while sum(p.acknowledged for p in players) < PLAYERS * UPLOADS * kill // (KILLS + 1):
                time.sleep(0.005)
            service.send_signal(signal.SIGKILL)
            service.wait()
            service = start(program, store, port)
        for p in players:
            p.join()

        lost = 0
        for p in players:
            status, answer = call(url, kv_path("query", p.uid), token=p.token)
            stored = json.loads(answer["data"]["value"])["seq"] if status == 200 and answer["data"] else 0
            lost += max(0, p.acknowledged - stored)
        acknowledged = sum(p.acknowledged for p in players)
        print("killed %d times; %d uploads acknowledged, %d lost; %d players gave up"
              % (KILLS, acknowledged, lost, sum(p.gave_up for p in players)))
        return 0 if lost == 0 and acknowledged == PLAYERS * UPLOADS else 1
    finally:
        service.kill()
        service.wait()
        subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    sys.exit(main())
