"""Players that upload their saves to kelvane-cloud while a test kills the service under them, and the
count of acknowledged uploads that did not survive. Shared by the kill tests."""
import json
import threading
import time
import urllib.error
import urllib.request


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
    """Uploads a new document `uploads` times, each sent again until acknowledged (at most `retries`
    tries); `acknowledged` is the last upload the service answered 200."""

    def __init__(self, url, uid, token, uploads, retries):
        super().__init__()
        self.url, self.uid, self.token = url, uid, token
        self.uploads, self.retries = uploads, retries
        self.acknowledged = 0
        self.failed_tries = 0
        self.gave_up = False

    def run(self):
        for seq in range(1, self.uploads + 1):
            document = json.dumps({"money": 1000 + seq, "seq": seq}, separators=(",", ":"))
            body = {"gameId": "kelvaneDefense", "key": "user_info", "uid": self.uid, "value": document}
            for _ in range(self.retries):
                status, _answer = call(self.url, kv_path("update", self.uid), body, self.token)
                if status == 200:
                    self.acknowledged = seq
                    break
                self.failed_tries += 1
                time.sleep(0.05)
            else:
                self.gave_up = True
                return


def register_players(url, count, name, uploads, retries):
    players = []
    for n in range(count):
        status, answer = call(url, "/api/account/register", {"name": name % n, "password": "kill-test-pass"})
        assert status == 200, status
        players.append(Player(url, answer["data"]["uid"], answer["data"]["token"], uploads, retries))
    return players


def acknowledged(players):
    return sum(p.acknowledged for p in players)


def lost_uploads(url, players):
    """Acknowledged uploads the service no longer has: each player's last acknowledged against stored."""
    lost = 0
    for p in players:
        status, answer = call(url, kv_path("query", p.uid), token=p.token)
        stored = json.loads(answer["data"]["value"])["seq"] if status == 200 and answer["data"] else 0
        lost += max(0, p.acknowledged - stored)
    return lost
