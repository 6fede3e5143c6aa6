#!/usr/bin/env python3
"""Frame animations of the battle: the crystal and its wings, freezing and burning on enemies,
explosions, the upgrade flash, and the "tx" highlight that circles the add buttons.

Looping animations (crystal, wings' flap, tx) are drawn from a phase that wraps exactly, so the last
frame leads smoothly into the first.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atlas import write_atlas  # noqa: E402
from icons import arrow  # noqa: E402
from style import ICE_EDGE, Pic, intersect, rng, subtract  # noqa: E402

TAU = 2 * math.pi


def rot(points, a, ox, oy):
    c, s = math.cos(a), math.sin(a)
    return [(ox + x * c - y * s, oy + x * s + y * c) for x, y in points]


def sparkle(p, x, y, s, alpha=255, colour=(255, 255, 255)):
    if s <= 0.3:
        return
    p.paint(p.m_poly([(x, y - s), (x + s * 0.22, y), (x, y + s), (x - s * 0.22, y)]), colour + (alpha,))
    p.paint(p.m_poly([(x - s, y), (x, y - s * 0.22), (x + s, y), (x, y + s * 0.22)]), colour + (alpha,))


# --- the crystal --------------------------------------------------------------------------------

CRYSTAL_FRAMES = 16


def crystal(n):
    w, h = 64, 88
    p = Pic(w, h)
    t = n / CRYSTAL_FRAMES
    cx = w / 2
    top, mid, bot = 6, 30, 78
    pulse = 0.5 + 0.5 * math.sin(t * TAU)
    body = [(cx, top), (cx + 20, mid - 8), (cx + 20, mid + 22), (cx, bot), (cx - 20, mid + 22), (cx - 20, mid - 8)]
    m = p.m_poly(body)
    p.glow(m, (120, 220, 255), 5, int(130 + 80 * pulse))
    p.shape(m, ((210, 250, 255), (80, 190, 250), (40, 110, 220)), ICE_EDGE, 1.8)
    # facets
    p.paint(p.m_poly([(cx, top), (cx - 20, mid - 8), (cx - 7, mid), (cx, top + 4)]), (255, 255, 255, 150))
    p.paint(p.m_poly([(cx, top), (cx + 20, mid - 8), (cx + 7, mid)]), (190, 240, 255, 120))
    p.paint(p.m_poly([(cx - 20, mid - 8), (cx - 7, mid), (cx - 7, mid + 26), (cx - 20, mid + 22)]), (170, 230, 255, 110))
    p.paint(p.m_poly([(cx + 20, mid - 8), (cx + 7, mid), (cx + 7, mid + 26), (cx + 20, mid + 22)]), (20, 70, 170, 90))
    p.paint(p.m_poly([(cx - 7, mid + 26), (cx + 7, mid + 26), (cx, bot)]), (20, 60, 160, 80))
    p.paint(p.m_poly([(cx - 20, mid + 22), (cx - 7, mid + 26), (cx, bot)]), (120, 200, 255, 90))
    # inner heart that pulses
    core = p.m_ellipse((cx - 7, mid + 2, cx + 7, mid + 18))
    p.glow(core, (255, 255, 255), 3, int(120 + 120 * pulse))
    p.paint(core, (255, 255, 255, int(150 + 90 * pulse)))
    # a light sweep crossing the gem once per loop
    sx = -30 + 120 * t
    band = p.m_poly([(sx, top), (sx + 8, top), (sx - 14, bot), (sx - 22, bot)])
    p.paint(intersect(band, p.shrink(m, 1)), (255, 255, 255, 120))
    # two sparkles orbit the gem
    for k in range(2):
        a = (t + k * 0.5) * TAU
        x, y = cx + math.cos(a) * 26, mid + 10 + math.sin(a) * 8
        if math.sin(a) > -0.2 or k == 0:
            sparkle(p, x, y, 3.5 + 1.5 * math.sin(a + 1), 230)
    return p.result()


# --- the wings ----------------------------------------------------------------------------------

WING_FRAMES = 58


def feather(length, width):
    pts = []
    for i in range(21):
        t = i / 20
        pts.append((length * t, -width * math.sin(math.pi * min(1, t * 1.15)) ** 0.7 * 0.5))
    for i in range(20, -1, -1):
        t = i / 20
        pts.append((length * t, width * math.sin(math.pi * min(1, t * 1.08)) ** 0.8 * 0.5))
    return pts


def wing(n):
    """Frame n of the right wing: 1..47 unfold it, 48..58 raise it to full height (58 is the top)."""
    w, h = 100, 110
    p = Pic(w, h)
    if n <= 47:
        u = (n - 1) / 46
        opening = 0.85 * (1 - (1 - u) ** 2)
    else:
        opening = 0.85 + 0.15 * (n - 47) / 11
    size = 0.55 + 0.45 * min(1.0, opening / 0.6)
    rx, ry = 10, 70
    base = math.radians(80 - 140 * opening)   # direction of the top feather; 0 is to the right
    spread = math.radians(3 + 19 * opening)
    cols = [((255, 255, 255), (214, 236, 255)), ((250, 252, 255), (190, 222, 250))]
    # primaries, back to front
    for k in range(6, -1, -1):
        a = base + k * spread
        length = (70 - k * 6) * size
        pts = rot(feather(length, 15 * size), a, rx, ry)
        p.poly(pts, cols[k % 2], (70, 100, 150, 255), 1.3)
        tip = rot([(length * 0.82, 0)], a, rx, ry)[0]
        p.paint(p.m_ellipse((tip[0] - 3 * size, tip[1] - 2 * size, tip[0] + 3 * size, tip[1] + 2 * size)), (120, 210, 255, 200))
    # coverts along the arm
    for k in range(4, -1, -1):
        a = base + k * spread * 0.9 + math.radians(6)
        length = (36 - k * 3) * size
        pts = rot(feather(length, 13 * size), a, rx, ry)
        p.poly(pts, ((255, 244, 200), (240, 206, 120)), (140, 96, 30, 255), 1.1)
    # the shoulder: a gold clasp where the wing joins the crystal's light
    p.ellipse((rx - 7, ry - 7, rx + 7, ry + 7), ((255, 240, 150), (230, 160, 30)), (120, 70, 10, 255), 1.4, gloss=0.3)
    return p.result()


# --- enemy conditions ---------------------------------------------------------------------------

def freezed(n):
    """Ice closing over an enemy (1-4), holding (5-6), cracking and melting away (7-8)."""
    w, h = 84, 100
    p = Pic(w, h)
    grow = min(1.0, n / 4)
    alpha = 1.0 if n <= 6 else (0.65 if n == 7 else 0.3)
    r = rng("freeze")
    base = h - 8
    shards = [(r.uniform(10, w - 10), r.uniform(0.45, 1.0), r.uniform(9, 14)) for _ in range(9)]
    shards.sort(key=lambda s: abs(s[0] - w / 2), reverse=True)
    for x, hk, half in shards:
        hh = (h - 14) * hk * grow
        if hh < 3:
            continue
        pts = [(x - half, base), (x - half * 0.6, base - hh * 0.8), (x, base - hh), (x + half * 0.6, base - hh * 0.75), (x + half, base)]
        p.poly(pts, ((230, 250, 255, int(200 * alpha)), (110, 200, 245, int(170 * alpha))), ICE_EDGE[:3] + (int(255 * alpha),), 1.2)
        p.paint(p.m_poly([(x - half * 0.5, base - 2), (x - half * 0.3, base - hh * 0.7), (x, base - hh * 0.9), (x - half * 0.05, base - 2)]),
                (255, 255, 255, int(130 * alpha)))
    p.ellipse((6, base - 8, w - 6, base + 6), ((255, 255, 255, int(230 * alpha)), (190, 230, 250, int(210 * alpha))),
              ICE_EDGE[:3] + (int(255 * alpha),), 1.2)
    if 5 <= n <= 6:
        sparkle(p, 24 + (n - 5) * 30, 30 + (n - 5) * 14, 6)
    if n >= 7:
        for k in range(5):
            x0 = 14 + k * 14
            p.paint(p.m_line([(x0, 30 + k * 6), (x0 + 6, 44 + k * 4), (x0 + 2, 58 + k * 3)], 1.4), (255, 255, 255, int(255 * alpha)))
        for k in range(6):
            x, y = r.uniform(8, w - 8), r.uniform(10, h - 20) + (n - 6) * 8
            p.poly([(x, y - 4), (x + 3, y), (x, y + 4), (x - 3, y)], ((240, 252, 255), (150, 210, 240)), ICE_EDGE, 0.8)
    return p.result()


def fired(n):
    w, h = 72, 88
    p = Pic(w, h)
    phase = n / 4 * TAU
    r = rng("fired")
    tongues = [(r.uniform(12, w - 12), r.uniform(0, TAU), r.uniform(0.6, 1.0)) for _ in range(7)]
    for scale, colour in ((1.0, (240, 70, 20)), (0.7, (255, 160, 30)), (0.4, (255, 240, 150))):
        for x, ph, s in tongues:
            hh = (h - 20) * s * scale * (0.7 + 0.3 * math.sin(phase + ph))
            lean = 5 * math.sin(phase + ph * 2)
            tongue(p, x, h - 10, hh, 20 * scale + 4, lean, colour + (235,))
    for k in range(3):
        a = phase + k * 2.1
        x = w / 2 + math.cos(a) * 22
        y = 20 + ((n * 9 + k * 23) % 50)
        p.paint(p.m_ellipse((x - 2, y - 2, x + 2, y + 2)), (255, 220, 120, 220))
    return p.result()


def tongue(p, x, base, h, w, lean, colour):
    pts = []
    for i in range(19):
        t = i / 18
        half = w * 0.5 * math.sin(math.pi * (1 - t) ** 0.9 * 0.98 + 0.02) * (1 - t) ** 0.25 + 0.2
        pts.append((x + lean * t * t - half, base - h * t))
    for i in range(18, -1, -1):
        t = i / 18
        half = w * 0.5 * math.sin(math.pi * (1 - t) ** 0.9 * 0.98 + 0.02) * (1 - t) ** 0.25 + 0.2
        pts.append((x + lean * t * t + half, base - h * t))
    p.paint(p.m_poly(pts), colour)


# --- explosions ---------------------------------------------------------------------------------

def burst(size, n, count, palette, shards=None, key="burst", smoke=(90, 80, 80)):
    """A generic explosion frame: flash, fireball, ring, flying bits, smoke; n in 0..1."""
    p = Pic(size, size)
    c = size / 2
    r = rng(key)
    inner, mid, outer = palette
    # shock ring
    rr = size * (0.12 + 0.36 * n)
    ring = p.m_ellipse((c - rr, c - rr, c + rr, c + rr))
    thick = max(1.0, size * 0.05 * (1 - n))
    if n > 0.05:
        p.paint(subtract(ring, p.shrink(ring, thick)), outer + (int(255 * (1 - n) ** 0.7),))
    # fireball
    fb = size * (0.18 + 0.2 * math.sin(min(1, n * 1.6) * math.pi / 2)) * (1 - 0.6 * max(0, n - 0.5) * 2)
    fa = int(255 * (1 - max(0, n - 0.4) / 0.6))
    if fa > 0 and fb > 1:
        blobs = [(r.uniform(-0.5, 0.5), r.uniform(-0.5, 0.5), r.uniform(0.5, 0.8)) for _ in range(6)]
        for bx, by, bs in blobs:
            x, y, s = c + bx * fb, c + by * fb, fb * bs
            p.paint(p.m_ellipse((x - s, y - s, x + s, y + s)), outer + (fa,))
        for bx, by, bs in blobs:
            x, y, s = c + bx * fb * 0.7, c + by * fb * 0.7, fb * bs * 0.7
            p.paint(p.m_ellipse((x - s, y - s, x + s, y + s)), mid + (fa,))
        s = fb * 0.55 * (1 - n * 0.5)
        p.glow(p.m_ellipse((c - s, c - s, c + s, c + s)), inner, 3, fa)
        p.paint(p.m_ellipse((c - s, c - s, c + s, c + s)), inner + (fa,))
    # flying bits
    for k in range(count):
        a = k / count * TAU + r.uniform(-0.2, 0.2)
        d = size * (0.1 + 0.38 * n * r.uniform(0.7, 1.0))
        x, y = c + math.cos(a) * d, c + math.sin(a) * d
        s = size * 0.035 * (1 - n * 0.7)
        if shards:
            pts = rot([(-s * 1.6, 0), (0, -s), (s * 1.6, 0), (0, s)], a + n * 3, x, y)
            p.poly(pts, shards, ICE_EDGE[:3] + (int(255 * (1 - n * 0.6)),), 0.8)
        else:
            p.paint(p.m_ellipse((x - s, y - s, x + s, y + s)), mid + (int(255 * (1 - n)),))
    # smoke at the end
    if n > 0.45:
        sa = int(150 * (1 - n) / 0.55)
        for k in range(5):
            a = k / 5 * TAU + 0.4
            d = size * 0.2 * n
            x, y = c + math.cos(a) * d, c + math.sin(a) * d - size * 0.1 * n
            s = size * 0.1 * (0.5 + n)
            p.paint(p.m_ellipse((x - s, y - s, x + s, y + s)), smoke + (sa,))
    return p.result()


def crystal_explosion(n):
    return burst(160, (n - 1) / 9, 14, ((255, 255, 255), (150, 230, 255), (60, 150, 240)),
                 ((240, 252, 255), (110, 200, 250)), "crystal", (200, 236, 255))


def bomb_small(n):
    return burst(110, (n - 1) / 5, 10, ((255, 250, 200), (255, 170, 40), (230, 70, 20)), None, "bomb")


def upgrade(n):
    """A golden ring rising from the bar with arrows and sparks."""
    w, h = 200, 120
    p = Pic(w, h)
    t = (n - 1) / 7
    a = int(255 * (1 - max(0, t - 0.6) / 0.4))
    cx, cy = w / 2, h / 2 + 12 - 40 * t
    rw, rh = 60 + 40 * t, 14 + 8 * t
    ring = p.m_ellipse((cx - rw, cy - rh, cx + rw, cy + rh))
    band = subtract(ring, p.shrink(ring, 3))
    p.glow(band, (255, 230, 100), 4, int(a * 0.8))
    p.paint(band, (255, 240, 150, a))
    # a column of light
    col = p.m_poly([(cx - rw * 0.8, h / 2 + 16), (cx + rw * 0.8, h / 2 + 16), (cx + rw * 0.5, 4), (cx - rw * 0.5, 4)])
    p.paint(col, ((255, 255, 210, 0), (255, 240, 150, int(a * 0.45))))
    for k in range(5):
        x = cx - 60 + k * 30
        y = h / 2 + 8 - ((t * 50 + k * 13) % 50)
        if a > 20:
            arrow(p, x, y, 8, 90, ((220, 255, 170), (90, 200, 50)), (30, 90, 10, a))
    for k in range(8):
        x = cx + math.cos(k * 0.8 + t * 3) * (30 + k * 8)
        y = h / 2 + 14 - t * 60 * (0.5 + (k % 3) * 0.25)
        sparkle(p, x, y, 4 * (1 - t * 0.5), a, (255, 245, 180))
    return p.result()


# --- the add-button highlight -------------------------------------------------------------------

TX_FRAMES = 49


def tx(n):
    w = 64
    p = Pic(w, w)
    t = (n - 1) / TX_FRAMES
    c = w / 2
    pulse = 0.5 + 0.5 * math.cos(t * TAU)
    rr = 24 + 2 * pulse
    ring = p.m_ellipse((c - rr, c - rr, c + rr, c + rr))
    band = subtract(ring, p.shrink(ring, 2))
    p.glow(band, (255, 220, 100), 3, int(150 + 100 * pulse))
    p.paint(band, (255, 246, 190, int(110 + 90 * pulse)))
    # a bright comet running round the ring
    for k in range(8):
        a = (t - k * 0.018) * TAU - math.pi / 2
        x, y = c + math.cos(a) * rr, c + math.sin(a) * rr
        s = 3.2 - k * 0.35
        p.paint(p.m_ellipse((x - s, y - s, x + s, y + s)), (255, 250, 210, int(255 * (1 - k / 8))))
    for k in range(3):
        a = (t * 2 + k / 3) * TAU
        tw = max(0.0, math.sin((t * 3 + k / 3) * TAU))
        sparkle(p, c + math.cos(a) * 18, c + math.sin(a) * 18, 5 * tw, int(230 * tw), (255, 250, 200))
    return p.result()


def main(out):
    write_atlas(out, "crystal_anim.plist", [("crystal_anim_%d.png" % (k + 1), crystal(k)) for k in range(CRYSTAL_FRAMES)])
    write_atlas(out, "wing_anim.plist", [("wing_anim_%d.png" % n, wing(n)) for n in range(1, WING_FRAMES + 1)])
    write_atlas(out, "enemy_freezed.plist", [("enemy_freezed_%d.png" % n, freezed(n)) for n in range(1, 9)])
    write_atlas(out, "enemy_fired.plist", [("enemy_fired_%d.png" % n, fired(n - 1)) for n in range(1, 5)])
    write_atlas(out, "crystal_explosion_one.plist",
                [("crystal_explosion_one_%d.png" % n, crystal_explosion(n)) for n in range(1, 11)])
    write_atlas(out, "bomb_explision_small.plist", [("bomb_explision_small_%d.png" % n, bomb_small(n)) for n in range(1, 7)])
    write_atlas(out, "upgrade.plist", [("upgrade_%d.png" % n, upgrade(n)) for n in range(1, 9)])
    write_atlas(out, "tx.plist", [("tx_%d.png" % n, tx(n)) for n in range(1, TX_FRAMES + 1)])


if __name__ == "__main__":
    main(sys.argv[1])
