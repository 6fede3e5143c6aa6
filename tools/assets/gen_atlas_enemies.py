#!/usr/bin/env python3
"""The 54 enemy atlases: six types, each in three looks, walking down, walking sideways and
attacking, four frames each.

Types: 1 goblin, 2 orc brute with shield, 3 slime, 4 ice mage, 5 storm golem, 6 fire drake (it
flies, so obstacles do not stop it). Types 1-3 stand about 60-76 points tall, 4 and 5 are 40 taller
and 6 is 80 taller, as their height offsets on the field say. The "m" look is a veteran (other
colours, a helmet or horn, 12% larger), the "h" look a champion (dark colours, gold trim, 25%
larger). Sideways frames face left; the game mirrors them for walking right.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atlas import write_atlas  # noqa: E402
from style import OUTLINE, Pic, shade  # noqa: E402

TAU = 2 * math.pi
FRAMES = 4
LOOKS = ("", "m_", "h_")
LOOK_SCALE = (1.0, 1.12, 1.25)

# canonical frame size of each type's normal look (points)
BASE_SIZE = {1: (64, 70), 2: (74, 76), 3: (72, 76), 4: (70, 110), 5: (84, 112), 6: (112, 150)}

PALETTES = {
    1: [dict(skin=(120, 200, 80), cloth=(150, 100, 60), accent=(210, 180, 120), metal=(170, 170, 180)),
        dict(skin=(230, 150, 70), cloth=(60, 110, 170), accent=(230, 220, 200), metal=(190, 190, 200)),
        dict(skin=(150, 110, 200), cloth=(60, 40, 70), accent=(250, 200, 70), metal=(250, 200, 70))],
    2: [dict(skin=(150, 170, 110), cloth=(120, 80, 50), accent=(200, 160, 100), metal=(160, 160, 170)),
        dict(skin=(200, 90, 70), cloth=(80, 70, 60), accent=(230, 220, 200), metal=(190, 195, 210)),
        dict(skin=(90, 100, 120), cloth=(40, 30, 40), accent=(255, 200, 60), metal=(250, 200, 70))],
    3: [dict(skin=(110, 220, 120), cloth=(60, 150, 70), accent=(255, 255, 255), metal=(200, 200, 200)),
        dict(skin=(250, 150, 200), cloth=(200, 70, 140), accent=(255, 255, 255), metal=(240, 240, 250)),
        dict(skin=(150, 100, 230), cloth=(90, 40, 160), accent=(255, 210, 70), metal=(255, 210, 70))],
    4: [dict(skin=(230, 210, 190), cloth=(70, 130, 210), accent=(190, 240, 255), metal=(200, 170, 120)),
        dict(skin=(230, 210, 190), cloth=(60, 170, 170), accent=(220, 255, 250), metal=(220, 220, 230)),
        dict(skin=(200, 200, 230), cloth=(40, 40, 110), accent=(140, 220, 255), metal=(250, 200, 70))],
    5: [dict(skin=(150, 140, 130), cloth=(110, 100, 95), accent=(255, 230, 80), metal=(120, 110, 100)),
        dict(skin=(120, 140, 170), cloth=(90, 110, 140), accent=(120, 240, 255), metal=(100, 120, 150)),
        dict(skin=(90, 80, 100), cloth=(60, 50, 70), accent=(230, 120, 255), metal=(250, 200, 70))],
    6: [dict(skin=(230, 90, 50), cloth=(250, 190, 90), accent=(255, 220, 120), metal=(240, 230, 210)),
        dict(skin=(60, 150, 90), cloth=(200, 230, 120), accent=(255, 180, 60), metal=(240, 230, 210)),
        dict(skin=(70, 50, 80), cloth=(200, 60, 60), accent=(255, 90, 40), metal=(250, 200, 70))],
}


class Canvas:
    """Draws in a type's canonical coordinates onto a picture k times larger."""

    def __init__(self, w, h, k):
        self.k = k
        self.p = Pic(max(1, round(w * k)), max(1, round(h * k)))
        self.lw = 1.6 * k

    def pts(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def box(self, b):
        return tuple(v * self.k for v in b)

    def ell(self, b, fill, edge=OUTLINE, w=None, gloss=0.0):
        self.p.ellipse(self.box(b), fill, edge, self.lw if w is None else w * self.k, gloss=gloss)

    def rr(self, b, r, fill, edge=OUTLINE, w=None, gloss=0.0):
        self.p.rrect(self.box(b), r * self.k, fill, edge, self.lw if w is None else w * self.k, gloss=gloss)

    def poly(self, points, fill, edge=OUTLINE, w=None, gloss=0.0):
        self.p.poly(self.pts(points), fill, edge, self.lw if w is None else w * self.k, gloss=gloss)

    def line(self, points, width, fill, edge=OUTLINE, w=None):
        self.p.line(self.pts(points), width * self.k, fill, edge, self.lw * 0.8 if w is None else w * self.k)

    def fill(self, points, colour):
        self.p.paint(self.p.m_poly(self.pts(points)), colour)

    def spot(self, b, colour):
        self.p.paint(self.p.m_ellipse(self.box(b)), colour)

    def glow(self, b, colour, blur, alpha):
        self.p.glow(self.p.m_ellipse(self.box(b)), colour, blur * self.k, alpha)


def grad(c, hi=0.25, lo=-0.25):
    return (shade(c, hi), shade(c, lo))


def walk_bob(ph, depth, attack):
    """How far the body sinks: it drops on the two frames where the legs are furthest apart and
    rises as they pass, deep enough to read at 0.3 s a frame on a phone."""
    return abs(math.sin(ph)) * depth if not attack else 0


def rot(points, a, ox, oy):
    c, s = math.cos(a), math.sin(a)
    return [(ox + x * c - y * s, oy + x * s + y * c) for x, y in points]


# --- shared faces --------------------------------------------------------------------------------

def eyes_front(c, cx, cy, gap, r, angry=True, colour=(255, 255, 255), pupil=(30, 20, 20)):
    for sx in (-1, 1):
        x = cx + sx * gap
        c.ell((x - r, cy - r, x + r, cy + r), colour, OUTLINE, 1.0)
        c.spot((x - r * 0.45, cy - r * 0.3, x + r * 0.45, cy + r * 0.6), pupil + (255,))
        c.spot((x - r * 0.3, cy - r * 0.35, x, cy - r * 0.05), (255, 255, 255, 230))
        if angry:
            c.line([(x - sx * r * 1.1, cy - r * 1.05), (x + sx * r * 1.0, cy - r * 1.6)], r * 0.5, (40, 30, 30), OUTLINE, 0.01)


def eye_side(c, x, y, r):
    c.ell((x - r, y - r, x + r, y + r), (255, 255, 255), OUTLINE, 1.0)
    c.spot((x - r * 0.8, y - r * 0.3, x + r * 0.1, y + r * 0.6), (30, 20, 20, 255))
    c.line([(x - r * 1.2, y - r * 1.4), (x + r * 1.1, y - r * 0.9)], r * 0.45, (40, 30, 30), OUTLINE, 0.01)


# --- type 1 and 2: humanoids ---------------------------------------------------------------------

def club(c, hx, hy, angle, length, pal, level):
    wood = grad((150, 100, 60))
    shape = [(-2, -2.2), (length * 0.55, -3), (length, -5.5), (length + 2, 0), (length, 5.5), (length * 0.55, 3), (-2, 2.2)]
    c.poly(rot(shape, angle, hx, hy), wood)
    if level >= 1:
        for t in (0.7, 0.9):
            for side in (-1, 1):
                px, py = rot([(length * t, side * 5.5)], angle, hx, hy)[0]
                tip = rot([(length * t, side * 8.5)], angle, hx, hy)[0]
                c.poly([(px - 1.3, py - 1.3), tip, (px + 1.3, py + 1.3)], grad(pal["metal"]), OUTLINE, 0.8)


def axe(c, hx, hy, angle, length, pal):
    c.poly(rot([(-3, -1.8), (length, -1.8), (length, 1.8), (-3, 1.8)], angle, hx, hy), grad((150, 100, 60)))
    blade = [(length - 10, -2), (length - 13, -12), (length + 2, -9), (length + 2, -2)]
    c.poly(rot(blade, angle, hx, hy), grad(pal["metal"], 0.4, -0.2), OUTLINE, 1.2, gloss=0.3)


def goblin(c, view, f, attack, pal, level):
    """Type 1 in a 64 x 70 box: a small green raider with a club."""
    ph = f / FRAMES * TAU
    bob = walk_bob(ph, 4.5, attack)
    skin, cloth = grad(pal["skin"]), grad(pal["cloth"])
    if view == "side":
        stride = math.sin(ph) * 10
        # back leg, back arm
        c.rr((30 - stride, 50 + bob, 37 - stride, 66), 3, grad(shade(pal["skin"], -0.25)))
        c.ell((26 - stride, 62, 38 - stride, 68), grad((110, 70, 40)), OUTLINE, 1.2)
        c.ell((24, 28 + bob, 46, 56 + bob), cloth)                       # body
        c.rr((24, 44 + bob, 46, 49 + bob), 2, grad(pal["accent"]), OUTLINE, 1.0)
        c.rr((30 + stride, 50 + bob, 37 + stride, 66), 3, skin)
        c.ell((25 + stride, 62, 37 + stride, 68), grad((110, 70, 40)), OUTLINE, 1.2)
        club(c, 24, 40 + bob, math.radians(-120 + stride * 3), 20, pal, level)
        c.ell((20, 36 + bob, 28, 44 + bob), skin)                        # front hand
        # head in profile, facing left
        c.poly([(40, 18 + bob), (56, 8 + bob), (46, 24 + bob)], skin)    # ear
        c.ell((18, 6 + bob, 46, 32 + bob), skin, gloss=0.2)
        c.poly([(20, 17 + bob), (10, 21 + bob), (20, 24 + bob)], skin, OUTLINE, 1.2)   # nose
        eye_side(c, 25, 16 + bob, 3.6)
        c.line([(20, 27 + bob), (28, 27 + bob)], 1.2, (60, 20, 20), OUTLINE, 0.01)
        helmet_side(c, pal, level, 32, 6 + bob)
        return
    swing = 0
    if attack:
        swing = (-20, 110, 140, 40)[f]
    legl = math.sin(ph) * 5 if not attack else 0
    # legs
    for sx, lift in ((-1, legl), (1, -legl)):
        x = 32 + sx * 7
        c.rr((x - 4, 50 + bob, x + 4, 65 - max(0, lift)), 3, skin)
        c.ell((x - 6, 61 - max(0, lift), x + 6, 68 - max(0, lift)), grad((110, 70, 40)), OUTLINE, 1.2)
    c.ell((19, 28 + bob, 45, 57 + bob), cloth)
    c.rr((19, 44 + bob, 45, 49 + bob), 2, grad(pal["accent"]), OUTLINE, 1.0)
    c.rr((29, 43 + bob, 35, 50 + bob), 1, grad(pal["metal"], 0.4), OUTLINE, 0.8)
    # left arm, right arm with the club
    c.ell((45, 34 + bob, 53, 44 + bob), skin)
    club(c, 16, 40 + bob, math.radians(-100 + swing + math.sin(ph) * 8), 22, pal, level)
    c.ell((11, 35 + bob, 20, 44 + bob), skin)
    # head: big ears, a wide grin with one tooth
    for sx in (-1, 1):
        c.poly([(32 + sx * 11, 14 + bob), (32 + sx * 28, 8 + bob), (32 + sx * 13, 24 + bob)], skin)
        c.fill([(32 + sx * 13, 15 + bob), (32 + sx * 24, 10 + bob), (32 + sx * 14, 21 + bob)], shade(pal["skin"], -0.3)[:3] + (180,))
    c.ell((17, 4 + bob, 47, 33 + bob), skin, gloss=0.22)
    eyes_front(c, 32, 17 + bob, 6, 3.6)
    c.poly([(25, 25 + bob), (39, 25 + bob), (32, 29 + bob)], (90, 20, 30), OUTLINE, 1.0)
    c.poly([(34, 25 + bob), (37, 25 + bob), (35.5, 27.5 + bob)], (255, 255, 240), OUTLINE, 0.5)
    helmet_front(c, pal, level, 32, 2 + bob, 15)


def helmet_front(c, pal, level, cx, top, half):
    if level == 0:
        return
    metal = grad(pal["metal"], 0.45, -0.2)
    c.poly([(cx - half, top + 9)] + [(cx + math.cos(math.radians(a)) * half, top + 9 - math.sin(math.radians(a)) * 8)
                                     for a in range(180, -1, -15)], metal, OUTLINE, 1.4, gloss=0.3)
    c.rr((cx - half - 1, top + 7, cx + half + 1, top + 10.5), 2, metal, OUTLINE, 1.2)
    if level == 2:
        for sx in (-1, 1):
            c.poly([(cx + sx * (half - 4), top + 3), (cx + sx * (half + 7), top - 3), (cx + sx * (half + 1), top + 7)],
                   grad((255, 250, 230), 0.1, -0.2), OUTLINE, 1.2)
        c.poly([(cx - 3, top + 1), (cx, top - 2), (cx + 3, top + 1)], grad(pal["accent"]), OUTLINE, 0.8)


def helmet_side(c, pal, level, cx, top):
    if level == 0:
        return
    metal = grad(pal["metal"], 0.45, -0.2)
    c.poly([(cx - 14, top + 9)] + [(cx + math.cos(math.radians(a)) * 14, top + 9 - math.sin(math.radians(a)) * 10)
                                   for a in range(180, -1, -15)], metal, OUTLINE, 1.4, gloss=0.3)
    if level == 2:
        c.poly([(cx + 6, top + 2), (cx + 18, top - 8), (cx + 11, top + 7)], grad((255, 250, 230), 0.1, -0.2), OUTLINE, 1.2)


def orc(c, view, f, attack, pal, level):
    """Type 2 in a 74 x 76 box: a broad orc with tusks, a round shield and an axe."""
    ph = f / FRAMES * TAU
    bob = walk_bob(ph, 4.5, attack)
    skin, cloth = grad(pal["skin"]), grad(pal["cloth"])
    metal = grad(pal["metal"], 0.4, -0.25)
    if view == "side":
        stride = math.sin(ph) * 10
        c.rr((34 - stride, 54 + bob, 44 - stride, 72), 3, grad(shade(pal["cloth"], -0.25)))
        c.ell((30 - stride, 67, 46 - stride, 74), grad((80, 60, 40)), OUTLINE, 1.2)
        c.ell((24, 28 + bob, 56, 62 + bob), skin)
        c.rr((24, 48 + bob, 56, 58 + bob), 4, cloth, OUTLINE, 1.2)
        c.rr((34 + stride, 54 + bob, 44 + stride, 72), 3, cloth)
        c.ell((30 + stride, 67, 46 + stride, 74), grad((80, 60, 40)), OUTLINE, 1.2)
        axe(c, 40, 44 + bob, math.radians(-150 + stride * 2), 26, pal)
        # shield on the front arm, seen from its edge
        c.ell((14, 30 + bob, 28, 62 + bob), metal, OUTLINE, 1.6, gloss=0.2)
        c.ell((17, 38 + bob, 25, 54 + bob), grad(pal["accent"]), OUTLINE, 1.0)
        c.ell((22, 6 + bob, 50, 34 + bob), skin, gloss=0.2)
        c.poly([(24, 22 + bob), (16, 24 + bob), (24, 28 + bob)], skin, OUTLINE, 1.2)
        c.poly([(24, 28 + bob), (22, 20 + bob), (27, 27 + bob)], (255, 250, 230), OUTLINE, 0.9)    # tusk
        eye_side(c, 30, 17 + bob, 3.4)
        helmet_side(c, pal, level, 37, 5 + bob)
        return
    swing = (-15, 110, 135, 40)[f] if attack else 0
    legl = math.sin(ph) * 5 if not attack else 0
    for sx, lift in ((-1, legl), (1, -legl)):
        x = 37 + sx * 9
        c.rr((x - 6, 54 + bob, x + 6, 71 - max(0, lift)), 3, cloth)
        c.ell((x - 8, 67 - max(0, lift), x + 8, 74 - max(0, lift)), grad((80, 60, 40)), OUTLINE, 1.2)
    c.ell((18, 26 + bob, 56, 62 + bob), skin)
    c.rr((19, 48 + bob, 55, 58 + bob), 4, cloth, OUTLINE, 1.2)
    c.rr((33, 47 + bob, 41, 58 + bob), 2, metal, OUTLINE, 1.0)
    # axe arm (viewer's left), shield arm (viewer's right)
    axe(c, 15, 42 + bob, math.radians(-95 + swing + math.sin(ph) * 6), 26, pal)
    c.ell((9, 36 + bob, 21, 48 + bob), skin)
    c.ell((46, 30 + bob, 70, 60 + bob), metal, OUTLINE, 1.8, gloss=0.25)
    c.ell((52, 37 + bob, 64, 53 + bob), grad(pal["accent"]), OUTLINE, 1.2)
    c.spot((56, 42 + bob, 60, 48 + bob), shade(pal["metal"], 0.5))
    # head: heavy jaw, two tusks
    c.ell((22, 6 + bob, 52, 34 + bob), skin, gloss=0.2)
    c.rr((25, 22 + bob, 49, 33 + bob), 6, grad(shade(pal["skin"], -0.1)), OUTLINE, 1.2)
    for sx in (-1, 1):
        c.poly([(37 + sx * 8, 27 + bob), (37 + sx * 9.5, 19 + bob), (37 + sx * 5, 26 + bob)], (255, 250, 230), OUTLINE, 0.9)
    eyes_front(c, 37, 16 + bob, 6.5, 3.4, colour=(255, 240, 120))
    helmet_front(c, pal, level, 37, 2 + bob, 15)


# --- type 3: slime -------------------------------------------------------------------------------

def slime(c, view, f, attack, pal, level):
    """Type 3 in a 72 x 76 box: a bouncing slime with a shiny skin."""
    ph = f / FRAMES * TAU
    if attack:
        sq = (1.15, 0.72, 0.86, 1.0)[f]
    else:
        sq = 1 + 0.2 * math.sin(ph)
    w = 27 / math.sqrt(sq)
    hgt = 82 * sq
    cx, base = 36, 73
    lean = -6 if view == "side" else 0
    body = []
    for i in range(40):
        a = i / 40 * TAU
        x = math.cos(a) * w
        y = -math.sin(a) * hgt * 0.5
        if y > 0:
            x *= 1.12
            y *= 0.35
        body.append((cx + x + lean * (-y / hgt if y < 0 else 0) * 2, base - hgt * 0.175 - 1 + y))
    c.poly(body, (shade(pal["skin"], 0.35), pal["skin"], shade(pal["skin"], -0.25)), OUTLINE, 1.8)
    top = base - hgt * 0.675
    c.spot((cx - w * 0.6 + lean, top + hgt * 0.12, cx - w * 0.1 + lean, top + hgt * 0.32), (255, 255, 255, 170))
    c.spot((cx - w * 0.1 + lean, top + hgt * 0.12, cx + lean, top + hgt * 0.2), (255, 255, 255, 150))
    ey = base - hgt * 0.36
    if view == "side":
        eye_side(c, cx - 13, ey, 5.2)
        c.poly([(cx - 22, ey + 10), (cx - 12, ey + 10), (cx - 16, ey + 14)], (80, 20, 40), OUTLINE, 0.9)
        for k in range(2):
            x = cx + 18 + k * 8 + (f % 2) * 2
            c.ell((x - 3, base - 5 - k * 2, x + 3, base + 1 - k * 2), grad(pal["skin"]), OUTLINE, 1.0)
    else:
        eyes_front(c, cx, ey, 9.5, 5.4, angry=attack or level > 0)
        mouth = 5 if attack and f in (1, 2) else 2.5
        c.rr((cx - 7, ey + 9, cx + 7, ey + 9 + mouth), mouth / 2, (80, 20, 40), OUTLINE, 0.9)
    if level == 1:
        hx = cx + lean * 0.6
        c.poly([(hx - 5, top + 4), (hx + 1, top - 12), (hx + 6, top + 4)], grad(pal["cloth"], 0.4, -0.2), OUTLINE, 1.2)
    if level == 2:
        hx = cx + lean * 0.6
        crown = [(hx - 11, top + 5), (hx - 12, top - 7), (hx - 6, top - 1), (hx, top - 10), (hx + 6, top - 1), (hx + 12, top - 7),
                 (hx + 11, top + 5)]
        c.poly(crown, grad(pal["metal"], 0.45, -0.2), (120, 70, 10), 1.2, gloss=0.3)
        c.spot((hx - 2, top - 1, hx + 2, top + 3), (230, 40, 60, 255))


# --- type 4: ice mage ----------------------------------------------------------------------------

def staff(c, hx, hy, angle, length, pal, glow):
    c.poly(rot([(-6, -1.6), (length, -1.6), (length, 1.6), (-6, 1.6)], angle, hx, hy), grad(pal["metal"]))
    tip = rot([(length + 5, 0)], angle, hx, hy)[0]
    c.glow((tip[0] - 8, tip[1] - 8, tip[0] + 8, tip[1] + 8), pal["accent"], 3, int(120 + 130 * glow))
    gem = rot([(-6, 0), (0, -4), (8, 0), (0, 4)], angle, tip[0], tip[1])
    c.poly(gem, ((255, 255, 255), pal["accent"]), (20, 80, 130), 1.2)


def mage(c, view, f, attack, pal, level):
    """Type 4 in a 70 x 110 box: a hooded frost mage with a crystal staff."""
    ph = f / FRAMES * TAU
    bob = walk_bob(ph, 3.5, attack)
    robe = (shade(pal["cloth"], 0.25), pal["cloth"], shade(pal["cloth"], -0.35))
    glow = (0.2, 0.6, 1.0, 0.5)[f] if attack else 0.25
    if view == "side":
        sway = math.sin(ph) * 5
        c.poly([(22, 44 + bob), (46, 44 + bob), (56 + sway, 104), (14 + sway, 104)], robe)
        c.fill([(18 + sway, 98), (52 + sway, 98), (56 + sway, 104), (14 + sway, 104)], (255, 255, 255, 120))
        staff(c, 20, 66 + bob, math.radians(-100 + sway * 2), 48, pal, glow)
        c.ell((14, 60 + bob, 26, 72 + bob), grad(pal["skin"]))
        # hood in profile
        c.poly([(20, 34 + bob), (30, 8 + bob), (52, 18 + bob), (50, 46 + bob), (24, 48 + bob)], robe)
        c.poly([(20, 34 + bob), (28, 20 + bob), (38, 30 + bob), (30, 46 + bob)], ((40, 40, 60), (20, 20, 40)), OUTLINE, 1.0)
        c.glow((23, 28 + bob, 31, 34 + bob), pal["accent"], 2, 230)
        c.spot((24, 29 + bob, 30, 33 + bob), pal["accent"] + (255,))
        trim_side(c, pal, level, bob)
        return
    sway = math.sin(ph) * 4
    c.poly([(22, 42 + bob), (48, 42 + bob), (58 + sway, 104), (12 + sway, 104)], robe)
    c.fill([(16 + sway, 98), (54 + sway, 98), (58 + sway, 104), (12 + sway, 104)], (255, 255, 255, 120))
    c.poly([(35, 44 + bob), (40, 100), (30, 100)], grad(pal["accent"], 0.2, -0.1), OUTLINE, 1.0)
    raise_ = (0, -16, -22, -8)[f] if attack else 0
    staff(c, 14, 66 + bob + raise_, math.radians(-90), 50, pal, glow)
    c.ell((8, 60 + bob + raise_, 20, 72 + bob + raise_), grad(pal["skin"]))
    c.ell((50, 58 + bob, 61, 69 + bob), grad(pal["skin"]))
    # the hood with a dark face and glowing eyes
    c.poly([(17, 46 + bob), (20, 22 + bob), (35, 4 + bob), (50, 22 + bob), (53, 46 + bob)], robe)
    c.ell((24, 20 + bob, 46, 44 + bob), ((40, 40, 60), (20, 20, 40)), OUTLINE, 1.0)
    for sx in (-1, 1):
        c.glow((35 + sx * 5 - 3, 30 + bob, 35 + sx * 5 + 3, 35 + bob), pal["accent"], 2, 230)
        c.spot((35 + sx * 5 - 2.5, 30 + bob, 35 + sx * 5 + 2.5, 35 + bob), pal["accent"] + (255,))
    if attack and f in (1, 2):
        for k in range(5):
            a = k / 5 * TAU + f
            x, y = 14 + math.cos(a) * 14, 12 + raise_ + bob + math.sin(a) * 10 + 6
            c.poly([(x, y - 3), (x + 2, y), (x, y + 3), (x - 2, y)], ((255, 255, 255), pal["accent"]), (20, 80, 130), 0.8)
    trim_front(c, pal, level, bob)


def trim_front(c, pal, level, bob):
    if level == 0:
        return
    gold = grad(pal["metal"], 0.45, -0.2)
    c.rr((20, 44 + bob, 50, 49 + bob), 2, gold, OUTLINE, 1.0)
    if level == 2:
        for sx in (-1, 1):
            c.poly([(35 + sx * 6, 14 + bob), (35 + sx * 16, -1 + bob + 6), (35 + sx * 13, 20 + bob)], gold, OUTLINE, 1.0)
        c.poly([(31, 8 + bob), (35, 0 + bob + 4), (39, 8 + bob)], ((255, 255, 255), pal["accent"]), OUTLINE, 0.8)


def trim_side(c, pal, level, bob):
    if level == 0:
        return
    gold = grad(pal["metal"], 0.45, -0.2)
    c.rr((22, 44 + bob, 48, 49 + bob), 2, gold, OUTLINE, 1.0)
    if level == 2:
        c.poly([(40, 14 + bob), (54, 4 + bob), (48, 20 + bob)], gold, OUTLINE, 1.0)


# --- type 5: storm golem -------------------------------------------------------------------------

def bolt_line(c, x0, y0, x1, y1, colour, seed):
    pts = [(x0, y0)]
    n = 5
    for k in range(1, n):
        t = k / n
        off = ((seed * 7 + k * 13) % 9 - 4) * 1.2
        pts.append((x0 + (x1 - x0) * t + off, y0 + (y1 - y0) * t - off * 0.4))
    pts.append((x1, y1))
    c.line(pts, 2.2, ((255, 255, 255), colour), (colour[0] // 3, colour[1] // 3, colour[2] // 3), 0.8)


def golem(c, view, f, attack, pal, level):
    """Type 5 in an 84 x 112 box: a walking stone with storm runes."""
    ph = f / FRAMES * TAU
    bob = walk_bob(ph, 4.5, attack)
    stone = (shade(pal["skin"], 0.3), pal["skin"], shade(pal["skin"], -0.3))
    dark = grad(pal["cloth"], 0.1, -0.35)
    rune = pal["accent"]
    if view == "side":
        stride = math.sin(ph) * 11
        c.rr((38 - stride, 78 + bob, 54 - stride, 108), 5, dark)
        c.rr((22, 34 + bob, 62, 84 + bob), 12, stone)
        rock_texture(c, pal, 22, 34 + bob, 62, 84 + bob)
        c.rr((38 + stride, 78 + bob, 54 + stride, 108), 5, stone)
        c.rr((20 + stride * 0.8, 46 + bob, 38 + stride * 0.8, 84 + bob), 8, stone)      # front arm
        c.spot((26 + stride * 0.8, 58 + bob, 32 + stride * 0.8, 64 + bob), rune + (255,))
        c.rr((22, 12 + bob, 50, 38 + bob), 7, stone, gloss=0.15)
        c.glow((24, 20 + bob, 32, 27 + bob), rune, 2, 230)
        c.spot((25, 21 + bob, 31, 26 + bob), rune + (255,))
        c.line([(42, 48 + bob), (48, 58 + bob), (44, 68 + bob)], 2.0, (255, 255, 255), rune, 0.8)
        crown_golem(c, pal, level, 36, 12 + bob)
        return
    smash = (-14, 6, 2, -4)[f] if attack else 0
    legl = math.sin(ph) * 5 if not attack else 0
    for sx, lift in ((-1, legl), (1, -legl)):
        x = 42 + sx * 12
        c.rr((x - 9, 78 + bob, x + 9, 108 - max(0, lift)), 5, dark)
    c.rr((18, 32 + bob, 66, 86 + bob), 14, stone)
    rock_texture(c, pal, 18, 32 + bob, 66, 86 + bob)
    c.line([(34, 46 + bob), (42, 56 + bob), (36, 64 + bob), (46, 74 + bob)], 2.2, (255, 255, 255), rune, 0.8)
    for sx in (-1, 1):
        ax = 42 + sx * 30
        c.rr((ax - 10, 38 + bob + smash, ax + 10, 84 + bob + smash), 9, stone)
        c.spot((ax - 3, 54 + bob + smash, ax + 3, 60 + bob + smash), rune + (255,))
    c.rr((28, 8 + bob, 56, 38 + bob), 8, stone, gloss=0.15)
    for sx in (-1, 1):
        c.glow((42 + sx * 7 - 4, 20 + bob, 42 + sx * 7 + 4, 27 + bob), rune, 2, 230)
        c.spot((42 + sx * 7 - 3, 21 + bob, 42 + sx * 7 + 3, 26 + bob), rune + (255,))
    if attack and f in (1, 2):
        for k in range(3):
            bolt_line(c, 12 + k * 30, 30 + smash, 20 + k * 24, 4, rune, f + k)
    crown_golem(c, pal, level, 42, 8 + bob)


def rock_texture(c, pal, x0, y0, x1, y1):
    """Chips of lighter stone and a few dark cracks, so the golem reads as rock, not plastic."""
    w, h = x1 - x0, y1 - y0
    for fx, fy, s in ((0.22, 0.18, 5), (0.78, 0.3, 4), (0.3, 0.78, 4.5), (0.72, 0.82, 3.5)):
        x, y = x0 + w * fx, y0 + h * fy
        c.spot((x - s, y - s * 0.7, x + s, y + s * 0.7), shade(pal["skin"], 0.28)[:3] + (200,))
        c.spot((x - s * 0.6, y + s * 0.2, x + s * 0.8, y + s * 0.8), shade(pal["skin"], -0.3)[:3] + (150,))
    for pts in (((0.12, 0.45), (0.2, 0.55), (0.16, 0.66)), ((0.86, 0.5), (0.8, 0.6), (0.88, 0.7))):
        c.line([(x0 + w * px, y0 + h * py) for px, py in pts], 0.9, shade(pal["skin"], -0.55)[:3], OUTLINE, 0.01)


def crown_golem(c, pal, level, cx, top):
    if level == 0:
        return
    if level == 1:
        c.poly([(cx - 8, top + 2), (cx - 3, top - 8), (cx + 2, top + 2)], grad(pal["metal"], 0.3, -0.3), OUTLINE, 1.2)
        c.poly([(cx + 1, top + 2), (cx + 7, top - 6), (cx + 10, top + 3)], grad(pal["metal"], 0.3, -0.3), OUTLINE, 1.2)
        return
    crown = [(cx - 13, top + 3), (cx - 14, top - 8), (cx - 7, top - 2), (cx, top - 12), (cx + 7, top - 2), (cx + 14, top - 8),
             (cx + 13, top + 3)]
    c.poly(crown, grad(pal["metal"], 0.45, -0.2), (120, 70, 10), 1.2, gloss=0.3)
    c.spot((cx - 2, top - 3, cx + 2, top + 1), pal["accent"] + (255,))


# --- type 6: fire drake --------------------------------------------------------------------------

def drake_wing(c, root, angle, span, pal, mirror):
    sx = -1 if mirror else 1
    bones = [(0, 0), (span * 0.5, -span * 0.35), (span, -span * 0.2)]
    tips = [(span, -span * 0.2), (span * 0.9, span * 0.25), (span * 0.6, span * 0.35), (span * 0.3, span * 0.3)]
    pts = [bones[0], bones[1]] + tips + [(0, span * 0.12)]
    pts = [(x * sx, y) for x, y in pts]
    pts = rot(pts, angle * sx, root[0], root[1])
    c.poly(pts, grad(pal["cloth"], 0.2, -0.3), OUTLINE, 1.6)
    for t in tips[1:]:
        a = rot([(bones[1][0] * sx, bones[1][1])], angle * sx, root[0], root[1])[0]
        b = rot([(t[0] * sx, t[1])], angle * sx, root[0], root[1])[0]
        c.line([a, b], 1.0, shade(pal["skin"], -0.3)[:3], OUTLINE, 0.01)
    c.line(rot([(x * sx, y) for x, y in bones], angle * sx, root[0], root[1]), 3.2, grad(pal["skin"]), OUTLINE, 1.0)


def drake(c, view, f, attack, pal, level):
    """Type 6 in a 112 x 150 box: a fire drake hovering high above its shadow."""
    ph = f / FRAMES * TAU
    hover = math.sin(ph) * 5
    flap = math.sin(ph) * 0.6
    skin = (shade(pal["skin"], 0.3), pal["skin"], shade(pal["skin"], -0.3))
    belly = grad(pal["cloth"], 0.3, -0.1)
    y0 = 20 + hover
    if view == "side":
        drake_wing(c, (66, y0 + 48), -0.3 - flap, 46, pal, False)
        # tail curling back to the right
        c.line([(70, y0 + 78), (86, y0 + 98), (96, y0 + 96), (104, y0 + 84)], 7, skin)
        c.poly([(100, y0 + 84), (110, y0 + 72), (106, y0 + 90)], grad(pal["accent"]), OUTLINE, 1.2)
        c.ell((40, y0 + 40, 80, y0 + 90), skin)
        c.ell((44, y0 + 54, 64, y0 + 86), belly, OUTLINE, 1.0)
        c.rr((48, y0 + 84, 56, y0 + 100), 3, skin)
        c.rr((62, y0 + 84, 70, y0 + 98), 3, skin)
        # neck and head facing left
        c.line([(56, y0 + 48), (44, y0 + 30), (34, y0 + 22)], 12, skin)
        c.ell((12, y0 + 10, 42, y0 + 34), skin, gloss=0.2)
        c.poly([(16, y0 + 24), (2, y0 + 26), (14, y0 + 32)], skin, OUTLINE, 1.2)
        c.poly([(36, y0 + 14), (50, y0 + 2), (40, y0 + 18)], grad((255, 245, 220), 0.1, -0.2), OUTLINE, 1.2)
        eye_side(c, 24, y0 + 18, 3.4)
        drake_wing(c, (56, y0 + 50), -0.1 - flap, 50, pal, False)
        drake_trim(c, pal, level, 30, y0 + 10)
        return
    # front view: wings on both sides
    span = 52
    for mirror in (False, True):
        root = (48 if mirror else 64, y0 + 46)
        drake_wing(c, root, -0.35 - flap, span, pal, mirror)
    c.line([(56, y0 + 100), (64, y0 + 116), (76, y0 + 120)], 7, skin)
    c.poly([(74, y0 + 114), (88, y0 + 118), (76, y0 + 126)], grad(pal["accent"]), OUTLINE, 1.2)
    c.ell((38, y0 + 42, 74, y0 + 104), skin)
    c.ell((45, y0 + 54, 67, y0 + 100), belly, OUTLINE, 1.0)
    for k in range(4):
        c.line([(47, y0 + 62 + k * 9), (65, y0 + 62 + k * 9)], 0.8, shade(pal["cloth"], -0.35)[:3], OUTLINE, 0.01)
    for sx in (-1, 1):
        c.rr((56 + sx * 10 - 4, y0 + 96, 56 + sx * 10 + 4, y0 + 112), 3, skin)
        c.ell((56 + sx * 10 - 6, y0 + 108, 56 + sx * 10 + 6, y0 + 114), grad(pal["metal"]), OUTLINE, 1.0)
    c.rr((48, y0 + 28, 64, y0 + 50), 6, skin)
    # head with horns; mouth open when breathing fire
    for sx in (-1, 1):
        c.poly([(56 + sx * 8, y0 + 10), (56 + sx * 18, y0 - 6), (56 + sx * 12, y0 + 14)], grad((255, 245, 220), 0.1, -0.2),
               OUTLINE, 1.2)
    c.ell((40, y0 + 4, 72, y0 + 34), skin, gloss=0.2)
    c.ell((45, y0 + 20, 67, y0 + 38), grad(shade(pal["skin"], 0.15)), OUTLINE, 1.2)
    eyes_front(c, 56, y0 + 15, 7, 3.6, colour=(255, 230, 100))
    for sx in (-1, 1):
        c.spot((56 + sx * 4 - 1.2, y0 + 26, 56 + sx * 4 + 1.2, y0 + 28), (60, 20, 20, 255))
    if attack:
        open_ = (1, 4, 5, 2)[f]
        c.rr((49, y0 + 31, 63, y0 + 31 + open_ + 2), 2, (90, 20, 20), OUTLINE, 1.0)
        if f in (1, 2):
            r = 8 + f * 3
            cy = y0 + 46 + f * 8
            c.glow((56 - r, cy - r, 56 + r, cy + r), pal["accent"], 4, 220)
            c.ell((56 - r, cy - r, 56 + r, cy + r), ((255, 250, 200), pal["accent"], (230, 60, 20)), (140, 30, 10), 1.2)
    drake_trim(c, pal, level, 56, y0 + 4)


def drake_trim(c, pal, level, cx, top):
    if level == 0:
        return
    if level == 1:
        for k in range(3):
            c.poly([(cx - 6 + k * 6, top + 2), (cx - 3 + k * 6, top - 6), (cx + k * 6, top + 2)], grad(pal["accent"]), OUTLINE, 1.0)
        return
    crown = [(cx - 11, top + 3), (cx - 12, top - 7), (cx - 6, top - 2), (cx, top - 11), (cx + 6, top - 2), (cx + 12, top - 7),
             (cx + 11, top + 3)]
    c.poly(crown, grad(pal["metal"], 0.45, -0.2), (120, 70, 10), 1.2, gloss=0.3)


DRAWERS = {1: goblin, 2: orc, 3: slime, 4: mage, 5: golem, 6: drake}


def frame(kind, look, motion, f):
    w, h = BASE_SIZE[kind]
    c = Canvas(w, h, LOOK_SCALE[look])
    view = "side" if motion == "left" else "front"
    DRAWERS[kind](c, view, f, motion == "attack", PALETTES[kind][look], look)
    return c.p.result()


def main(out):
    for kind in range(1, 7):
        for look in range(3):
            for motion in ("forward", "left", "attack"):
                name = "enemy_%s%d_%s" % (LOOKS[look], kind, motion)
                frames = [("%s_%d.png" % (name, f + 1), frame(kind, look, motion, f)) for f in range(FRAMES)]
                write_atlas(out, name + ".plist", frames)


if __name__ == "__main__":
    main(sys.argv[1])
