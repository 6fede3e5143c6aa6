#!/usr/bin/env python3
"""Three kelvane-cloud instances behind nginx on one PostgreSQL (cloud/deploy-local): while eight
players upload their saves through nginx, one instance is killed with SIGKILL. Every upload that was
acknowledged must still be there afterwards, and every player must get all their uploads through
the instances that are left. The load is bounded: a fixed number of uploads per player."""
import os
import signal
import subprocess
import sys
import tempfile
import time

from uploading_players import acknowledged, lost_uploads, register_players

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAYERS = 8
UPLOADS = 120
RETRIES = 40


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
        players = register_players(url, PLAYERS, "player%%d-%d" % os.getpid(), UPLOADS, RETRIES)
        for p in players:
            p.start()
        # Kill one instance once a third of the uploads have been acknowledged.
        while acknowledged(players) < PLAYERS * UPLOADS // 3:
            time.sleep(0.01)
        with open(os.path.join(folder, "instance-2.pid")) as f:
            victim = int(f.read())
        os.kill(victim, signal.SIGKILL)
        killed_at = acknowledged(players)
        for p in players:
            p.join()

        lost = lost_uploads(url, players)
        total = acknowledged(players)
        print("instance 2 killed after %d acknowledged uploads; %d acknowledged in all, %d lost; "
              "%d tries failed and were sent again; %d players gave up"
              % (killed_at, total, lost, sum(p.failed_tries for p in players),
                 sum(p.gave_up for p in players)))
        return 0 if lost == 0 and total == PLAYERS * UPLOADS else 1
    finally:
        subprocess.run([deploy, "stop", folder], env=env, timeout=60)
        subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    sys.exit(main())
