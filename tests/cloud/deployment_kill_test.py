#!/usr/bin/env python3
"""Three kelvane-cloud instances behind nginx on one PostgreSQL (cloud/deploy-local): while eight
players upload their saves through nginx, one instance is killed with SIGKILL. Every upload that was
acknowledged must still be there afterwards, and every player must get all their uploads through
the instances that are left. The load is bounded: a fixed number of uploads per player."""
import json
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAYERS = 8
UPLOADS = 120
RETRIES = 40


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
        self.failed_tries = 0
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
                self.failed_tries += 1
                time.sleep(0.05)
            else:
                self.gave_up = True
                return


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="kelvane-deploy-")
    env = dict(os.environ, KELVANE_CLOUD=program, KELVANE_DEPLOY_FLAGS="--pbkdf2-iterations 1000")
    deploy = os.path.join(ROOT, "cloud", "deploy-local")
    started = subprocess.run([deploy, "start", folder, "3"], env=env, capture_output=True, text=True, timeout=180)
    if started.returncode != 0:
        print(started.stdout, started.stderr)
        return 1
    url = started.stdout.strip().splitlines()[-1]
    try:
        players = []
        for n in range(PLAYERS):
            status, answer = call(url, "/api/account/register",
                                  {"name": "player%d-%d" % (n, os.getpid()), "password": "kill-test-pass"})
            assert status == 200, status
            players.append(Player(url, answer["data"]["uid"], answer["data"]["token"]))
        for p in players:
            p.start()
        # Kill one instance once a third of the uploads have been acknowledged.
        while sum(p.acknowledged for p in players) < PLAYERS * UPLOADS // 3:
            time.sleep(0.01)
        with open(os.path.join(folder, "instance-2.pid")) as f:
            victim = int(f.read())
        os.kill(victim, signal.SIGKILL)
        killed_at = sum(p.acknowledged for p in players)
        for p in players:
            p.join()

        lost = 0
        for p in players:
            status, answer = call(url, kv_path("query", p.uid), token=p.token)
            stored = json.loads(answer["data"]["value"])["seq"] if status == 200 and answer["data"] else 0
            if stored < p.acknowledged:
                lost += p.acknowledged - stored
        acknowledged = sum(p.acknowledged for p in players)
        print("instance 2 killed after %d acknowledged uploads; %d acknowledged in all, %d lost; "
              "%d tries failed and were sent again; %d players gave up"
              % (killed_at, acknowledged, lost, sum(p.failed_tries for p in players),
                 sum(p.gave_up for p in players)))
        return 0 if lost == 0 and acknowledged == PLAYERS * UPLOADS else 1
    finally:
        subprocess.run([deploy, "stop", folder], env=env, timeout=60)
        subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    sys.exit(main())
