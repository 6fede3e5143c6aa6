#!/usr/bin/env python3
"""The title background and the two level-map pictures.

The map is painted as one 540 x 2784 picture and cut into "bg11.jpg" (top half) and "bg12.jpg"
(bottom half), so the road through the 50 level nodes runs on without a seam. The map goes from
meadow through desert to snow, like the three battle grounds.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
from style import FONT_BOLD, GOLD, GOLD_EDGE, OUTLINE, mix, rng, shade  # noqa: E402
from ui import Pic, Out, banner, rays  # noqa: E402

MAP_W, MAP_H = 540, 2784
HALF = 1392
BG_SS = 2

# Level node positions on the map, x from the left, y down from the top (levels 1-50).
NODES = [
    (453, 167), (370, 225), (260, 267), (158, 350), (293, 390), (427, 420), (470, 503), (354, 544), (216, 565),
    (96, 631), (193, 684), (303, 692), (433, 690), (462, 805), (362, 844), (241, 863), (110, 899), (121, 1002),
    (218, 1003), (328, 1057), (446, 1095), (468, 1204), (351, 1222), (220, 1243), (90, 1290), (128, 1406),
    (242, 1398), (350, 1429), (461, 1487), (390, 1572), (310, 1630), (192, 1672), (103, 1775), (218, 1840),
    (333, 1871), (447, 1907), (447, 2029), (329, 2032), (209, 2054), (95, 2125), (178, 2204), (291, 2231),
    (406, 2273), (461, 2401), (350, 2436), (235, 2453), (121, 2492), (136, 2607), (247, 2640), (369, 2664),
]

# Ground colours (light, dark) by zone and the heights where one zone blends into the next.
GRASS = ((132, 200, 84), (92, 160, 60))
SAND = ((240, 214, 150), (214, 176, 106))
SNOW = ((236, 246, 252), (190, 214, 232))
ZONES = [(0, GRASS), (930, GRASS), (1130, SAND), (1820, SAND), (2020, SNOW), (MAP_H, SNOW)]


def zone_colour(y, k):
    for (y0, c0), (y1, c1) in zip(ZONES, ZONES[1:]):
        if y0 <= y <= y1:
            t = 0 if y1 == y0 else (y - y0) / (y1 - y0)
            return mix(c0[k], c1[k], t)
    return ZONES[-1][1][k] + (255,)


def zone(y):
    if y < 1030:
        return "grass"
    if y < 1920:
        return "sand"
    return "snow"


def catmull(points, steps=14):
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


SHRINE = (468, 2728)


def road_points():
    return catmull([(560, 60), (520, 120)] + NODES + [SHRINE])


def near_road(x, y, road, d):
    d2 = d * d
    for rx, ry in road[::2]:
        if abs(ry - y) < d and (rx - x) ** 2 + (ry - y) ** 2 < d2:
            return True
    return False


# --- scenery -----------------------------------------------------------------------------------

def tree(p, x, y, s, r):
    p.ellipse((x - s * 0.9, y + s * 0.55, x + s * 0.9, y + s * 0.95), (0, 0, 0, 50), OUTLINE, 0)
    p.rrect((x - s * 0.16, y, x + s * 0.16, y + s * 0.8), s * 0.08, ((150, 96, 50), (100, 60, 28)), OUTLINE, 1.5)
    greens = [((120, 200, 80), (50, 130, 40)), ((100, 190, 90), (40, 120, 50)), ((150, 210, 70), (70, 140, 30))]
    g = greens[r.randrange(3)]
    for dx, dy, k in ((-0.45, -0.1, 0.6), (0.45, -0.1, 0.6), (0, -0.55, 0.7), (0, -0.1, 0.75)):
        cx, cy, rr = x + dx * s, y + dy * s, k * s
        p.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), g, (30, 70, 20, 255), 1.5)
    p.ellipse((x - s * 0.35, y - s * 0.95, x + s * 0.05, y - s * 0.6), (255, 255, 255, 70), OUTLINE, 0)


def bush(p, x, y, s, r):
    g = ((130, 210, 90), (60, 150, 50))
    for dx, k in ((-0.5, 0.5), (0.5, 0.5), (0, 0.65)):
        p.ellipse((x + dx * s - k * s, y - k * s, x + dx * s + k * s, y + k * s * 0.8), g, (30, 80, 20, 255), 1.3)
    for _ in range(3):
        fx, fy = x + r.uniform(-0.6, 0.6) * s, y + r.uniform(-0.5, 0.2) * s
        c = r.choice([(255, 90, 90), (255, 220, 80), (255, 255, 255)])
        p.ellipse((fx - 2, fy - 2, fx + 2, fy + 2), c, OUTLINE, 0)


def flowers(p, x, y, r):
    for _ in range(5):
        fx, fy = x + r.uniform(-14, 14), y + r.uniform(-8, 8)
        c = r.choice([(255, 240, 120), (255, 255, 255), (255, 150, 190), (200, 160, 255)])
        p.ellipse((fx - 2.2, fy - 2.2, fx + 2.2, fy + 2.2), c, (90, 120, 40, 255), 0.6)


def rock(p, x, y, s, colors=((190, 186, 176), (120, 116, 110))):
    pts = [(x - s, y + s * 0.4), (x - s * 0.7, y - s * 0.35), (x - s * 0.1, y - s * 0.6), (x + s * 0.6, y - s * 0.4),
           (x + s, y + s * 0.4)]
    p.ellipse((x - s * 1.1, y + s * 0.1, x + s * 1.1, y + s * 0.65), (0, 0, 0, 50), OUTLINE, 0)
    p.poly(pts, colors, (70, 64, 60, 255), 1.3)
    p.poly([(x - s * 0.6, y - s * 0.25), (x - s * 0.1, y - s * 0.5), (x + s * 0.2, y - s * 0.3)],
           (255, 255, 255, 80), OUTLINE, 0)


def cactus(p, x, y, s):
    g = ((120, 190, 90), (50, 130, 60))
    e = (20, 60, 30, 255)
    p.ellipse((x - s * 0.7, y + s * 0.85, x + s * 0.7, y + s * 1.1), (0, 0, 0, 50), OUTLINE, 0)
    p.rrect((x - s * 0.22, y - s, x + s * 0.22, y + s), s * 0.22, g, e, 1.4)
    p.rrect((x - s * 0.62, y - s * 0.3, x - s * 0.3, y + s * 0.25), s * 0.16, g, e, 1.2)
    p.rrect((x - s * 0.62, y + s * 0.05, x - s * 0.1, y + s * 0.3), s * 0.12, g, e, 1.2)
    p.rrect((x + s * 0.3, y - s * 0.55, x + s * 0.6, y), s * 0.15, g, e, 1.2)
    p.rrect((x + s * 0.1, y - s * 0.2, x + s * 0.6, y + s * 0.04), s * 0.12, g, e, 1.2)


def dune(p, x, y, s):
    p.ellipse((x - s * 1.6, y - s * 0.35, x + s * 1.6, y + s * 0.35), ((250, 228, 170), (226, 190, 120)),
              (200, 160, 96, 255), 0)
    p.line([(x - s * 1.1, y - s * 0.05), (x, y - s * 0.2), (x + s * 1.1, y - s * 0.02)], 1.5, (255, 246, 210),
           OUTLINE, 0)


def pine(p, x, y, s, snowy):
    p.ellipse((x - s * 0.8, y + s * 0.7, x + s * 0.8, y + s * 1.0), (40, 60, 90, 50), OUTLINE, 0)
    p.rrect((x - s * 0.12, y + s * 0.3, x + s * 0.12, y + s * 0.9), s * 0.05, ((130, 86, 50), (90, 56, 28)),
            OUTLINE, 1.2)
    g = ((70, 150, 110), (30, 96, 76))
    for k, (w, top, bot) in enumerate(((0.8, -0.1, 0.55), (0.64, -0.55, 0.15), (0.46, -1.0, -0.3))):
        pts = [(x, y + top * s), (x + w * s, y + bot * s), (x - w * s, y + bot * s)]
        p.poly(pts, g, (20, 60, 50, 255), 1.3)
        if snowy:
            p.poly([(x, y + top * s), (x + w * s * 0.45, y + (top + (bot - top) * 0.45) * s),
                    (x, y + (top + (bot - top) * 0.3) * s), (x - w * s * 0.45, y + (top + (bot - top) * 0.45) * s)],
                   (250, 254, 255), (20, 60, 50, 255), 0)


def ice_spike(p, x, y, s):
    p.ellipse((x - s * 0.8, y + s * 0.35, x + s * 0.8, y + s * 0.65), (40, 80, 120, 50), OUTLINE, 0)
    icons.crystal_shard(p, x, y, s * 0.6, ((235, 252, 255), (120, 200, 240)), (40, 100, 150, 255))


def snow_mound(p, x, y, s):
    p.ellipse((x - s * 1.3, y - s * 0.4, x + s * 1.3, y + s * 0.4), ((255, 255, 255), (214, 232, 246)),
              (170, 196, 220, 255), 1.0)


def pond(p, x, y, s):
    p.ellipse((x - s * 1.5, y - s * 0.75, x + s * 1.5, y + s * 0.75), ((90, 160, 70), (70, 130, 55)), OUTLINE, 0)
    p.ellipse((x - s * 1.35, y - s * 0.62, x + s * 1.35, y + s * 0.62), ((120, 210, 250), (40, 130, 200)),
              (40, 90, 60, 255), 1.5)
    p.ellipse((x - s * 0.8, y - s * 0.4, x - s * 0.1, y - s * 0.2), (255, 255, 255, 110), OUTLINE, 0)


def palm(p, x, y, s):
    p.ellipse((x - s * 0.6, y + s * 0.9, x + s * 0.6, y + s * 1.1), (0, 0, 0, 50), OUTLINE, 0)
    p.line([(x, y + s), (x + s * 0.12, y + s * 0.4), (x + s * 0.3, y - s * 0.2)], s * 0.16, ((170, 120, 70), (120, 80, 40)),
           (70, 40, 16, 255), 1.2)
    top = (x + s * 0.3, y - s * 0.2)
    for a in (-160, -120, -60, -20, 30, 150):
        ex, ey = top[0] + s * 0.75 * math.cos(math.radians(a)), top[1] + s * 0.55 * math.sin(math.radians(a)) + s * 0.15
        p.line([top, ((top[0] + ex) / 2, min(top[1], ey) - s * 0.15), (ex, ey)], s * 0.18,
               ((120, 200, 80), (50, 130, 40)), (20, 70, 20, 255), 1.1)


def oasis(p, x, y, s):
    pond(p, x, y, s)
    palm(p, x + s * 1.1, y - s * 0.6, s * 1.3)


# --- map ---------------------------------------------------------------------------------------

def ground(p, w, h, y_of, colour_at, seed):
    """Soft ground: a vertical colour ramp with scattered light and dark patches."""
    for y in range(0, h, 8):
        p.paint(p.m_rrect((-2, y, w + 2, y + 9), 0), colour_at(y_of(y), 0))
    r = rng(seed)
    for _ in range(int(w * h / 1800)):
        x, y = r.uniform(0, w), r.uniform(0, h)
        s = r.uniform(14, 46)
        c = colour_at(y_of(y), 1 if r.random() < 0.55 else 0)
        c = shade(c, r.uniform(-0.06, 0.08))
        p.paint(p.m_ellipse((x - s, y - s * 0.5, x + s, y + s * 0.5)), c[:3] + (90,))
    for _ in range(int(w * h / 500)):
        x, y = r.uniform(0, w), r.uniform(0, h)
        c = shade(colour_at(y_of(y), 1), -0.15)
        p.line([(x, y), (x + r.uniform(-2, 2), y - r.uniform(3, 6))], 1.0, c[:3] + (140,), OUTLINE, 0)


def draw_road(p, road):
    m = p.m_line(road, 30)
    p.shadow(m, 0, 3, 3, 90)
    p.paint(p.grow(m, 4), (120, 84, 50, 255))
    p.paint(m, (196, 150, 96, 255))
    p.paint(p.m_line(road, 16), (214, 172, 116, 255))
    # stepping stones along the middle
    for i in range(0, len(road) - 1, 3):
        x, y = road[i]
        p.ellipse((x - 3.5, y - 2.2, x + 3.5, y + 2.2), (232, 206, 160), (150, 110, 70, 255), 0.8)


def node_pads(p):
    for x, y in NODES:
        p.ellipse((x - 44, y - 20, x + 44, y + 38), (0, 0, 0, 60), OUTLINE, 0)
        z = zone(y)
        stone = {"grass": ((214, 206, 190), (150, 140, 126)), "sand": ((236, 214, 170), (184, 150, 100)),
                 "snow": ((220, 236, 250), (150, 180, 210))}[z]
        p.ellipse((x - 42, y - 24, x + 42, y + 32), stone, (80, 64, 50, 255), 2)
        p.ellipse((x - 34, y - 18, x + 34, y + 22), shade(stone[0], -0.08), (120, 100, 80, 255), 1)


def scenery(p, road):
    r = rng("map-scenery")
    placed = []
    tries = 0
    while len(placed) < 230 and tries < 6000:
        tries += 1
        x, y = r.uniform(10, MAP_W - 10), r.uniform(20, MAP_H - 10)
        if near_road(x, y, road, 50):
            continue
        if any((x - nx) ** 2 + (y - ny) ** 2 < 60 ** 2 for nx, ny in NODES + [SHRINE]):
            continue
        if any((x - px) ** 2 + (y - py) ** 2 < 38 ** 2 for px, py in placed):
            continue
        placed.append((x, y))
    placed.sort(key=lambda q: q[1])
    for x, y in placed:
        z = zone(y)
        k = r.random()
        if z == "grass":
            if k < 0.45:
                tree(p, x, y, r.uniform(22, 30), r)
            elif k < 0.7:
                bush(p, x, y, r.uniform(10, 15), r)
            elif k < 0.85:
                flowers(p, x, y, r)
            elif k < 0.95:
                rock(p, x, y, r.uniform(8, 14))
            else:
                pond(p, x, y, r.uniform(16, 22))
        elif z == "sand":
            if k < 0.35:
                cactus(p, x, y, r.uniform(14, 20))
            elif k < 0.65:
                dune(p, x, y, r.uniform(16, 26))
            elif k < 0.88:
                rock(p, x, y, r.uniform(8, 15), ((226, 170, 120), (170, 110, 70)))
            elif k < 0.96:
                palm(p, x, y, r.uniform(20, 26))
            else:
                oasis(p, x, y, r.uniform(14, 18))
        else:
            if k < 0.5:
                pine(p, x, y, r.uniform(22, 30), True)
            elif k < 0.7:
                ice_spike(p, x, y, r.uniform(14, 20))
            elif k < 0.9:
                snow_mound(p, x, y, r.uniform(12, 20))
            else:
                rock(p, x, y, r.uniform(8, 13), ((200, 210, 224), (130, 140, 160)))


def shrine(p, x, y):
    """The crystal shrine where the road ends, below the last level."""
    p.ellipse((x - 50, y + 6, x + 50, y + 40), (40, 60, 90, 70), OUTLINE, 0)
    p.rrect((x - 44, y - 4, x + 44, y + 30), 10, ((220, 230, 244), (150, 166, 190)), (60, 70, 90, 255), 2)
    p.rrect((x - 32, y - 18, x + 32, y + 2), 8, ((236, 242, 250), (170, 184, 206)), (60, 70, 90, 255), 2)
    p.glow(p.m_ellipse((x - 30, y - 80, x + 30, y - 10)), (170, 240, 255), 12, 220)
    icons.gem(p, x, y - 46, 30, ((240, 254, 255), (80, 196, 240)), (20, 80, 130, 255))


def level_map():
    p = Pic(MAP_W, MAP_H, BG_SS)
    ground(p, MAP_W, MAP_H, lambda y: y, zone_colour, "map-ground")
    road = road_points()
    draw_road(p, road)
    shrine(p, *SHRINE)
    node_pads(p)
    scenery(p, road)
    img = p.result()
    return img.crop((0, 0, MAP_W, HALF)), img.crop((0, HALF, MAP_W, MAP_H))


# --- title ------------------------------------------------------------------------------------

def title_background():
    w, h = 540, 960
    p = Pic(w, h, BG_SS)
    sky = ((36, 84, 168), (96, 170, 232), (190, 230, 250))
    p.paint(p.m_rrect((0, 0, w, 600), 0), sky, (0, 0, w, 600))
    p.glow(p.m_ellipse((330, 60, 430, 160)), (255, 250, 210), 30, 180)
    p.ellipse((350, 80, 410, 140), ((255, 255, 235), (255, 236, 170)), OUTLINE, 0)
    r = rng("title-clouds")
    for cx, cy, s in ((90, 120, 1.0), (460, 250, 0.8), (200, 330, 0.7), (40, 420, 0.6), (500, 430, 0.9)):
        for _ in range(6):
            dx, dy, k = r.uniform(-50, 50) * s, r.uniform(-10, 10) * s, r.uniform(20, 34) * s
            p.ellipse((cx + dx - k, cy + dy - k * 0.7, cx + dx + k, cy + dy + k * 0.7), (255, 255, 255, 170),
                      OUTLINE, 0)
    # far mountains
    for base, col, seed, amp in ((560, ((150, 180, 220), (110, 140, 190)), "far", 120),
                                 (600, ((110, 160, 150), (70, 120, 110)), "near", 80)):
        rr = rng("title-mountains", seed)
        pts = [(-10, 700)]
        x = -10
        while x < w + 20:
            pts.append((x, base - rr.uniform(0.3, 1.0) * amp))
            x += rr.uniform(50, 90)
            pts.append((x, base - rr.uniform(0, 0.25) * amp))
            x += rr.uniform(30, 60)
        pts.append((w + 10, 700))
        p.poly(pts, col, OUTLINE, 0)
        if seed == "far":
            for i in range(1, len(pts) - 1, 2):
                px, py = pts[i]
                p.poly([(px, py), (px + 16, py + 22), (px + 4, py + 16), (px - 6, py + 24), (px - 16, py + 22)],
                       (250, 252, 255, 220), OUTLINE, 0)
    # meadow
    p.paint(p.m_rrect((0, 590, w, h), 0), ((140, 206, 90), (90, 160, 60), (60, 120, 44)), (0, 590, w, h))
    p.ellipse((-80, 570, 300, 680), ((150, 214, 96), (110, 180, 70)), OUTLINE, 0)
    p.ellipse((240, 580, 640, 690), ((140, 206, 90), (100, 170, 66)), OUTLINE, 0)
    rt = rng("title-trees")
    for x, y, s in ((30, 640, 30), (90, 665, 24), (480, 650, 32), (520, 690, 26), (420, 680, 20), (150, 640, 18),
                    (20, 900, 40), (520, 910, 42), (70, 930, 30), (470, 950, 28)):
        tree(p, x, y, s, rt)
    # the crystal on its pedestal, the heart that the game defends
    p.paste_image(rays(340, 14, (255, 255, 230), 200, ss=BG_SS).img, 270, 470)
    p.glow(p.m_ellipse((190, 380, 350, 560)), (180, 246, 255), 24, 230)
    p.ellipse((180, 600, 360, 660), (0, 0, 0, 60), OUTLINE, 0)
    p.rrect((196, 580, 344, 640), 16, ((200, 196, 190), (120, 114, 108)), (60, 54, 50, 255), 2.5)
    p.rrect((216, 560, 324, 600), 12, ((226, 222, 214), (150, 144, 136)), (60, 54, 50, 255), 2.5)
    icons.gem(p, 270, 470, 96, ((236, 254, 255), (70, 190, 240)), (20, 80, 130, 255))
    for a in range(0, 360, 45):
        x = 270 + 120 * math.cos(math.radians(a + 20))
        y = 470 + 70 * math.sin(math.radians(a + 20))
        p.star(x, y, 5, ((255, 255, 255), (200, 240, 255)), (255, 255, 255, 0), 0, inner=0.35, gloss=0)
    # stone plaza under the level-set buttons
    p.ellipse((-40, 680, 580, 840), (0, 0, 0, 60), OUTLINE, 0)
    p.ellipse((-30, 670, 570, 826), ((214, 204, 186), (160, 148, 130)), (80, 66, 52, 255), 3)
    p.ellipse((10, 690, 530, 808), ((200, 190, 172), (176, 164, 146)), (120, 104, 86, 255), 1.5)
    # logo
    p.glow(p.m_rrect((60, 150, 480, 320), 40), (255, 255, 255), 20, 90)
    p.text("KELVANE", (270, 200), 76, ((255, 250, 200), (255, 200, 50), (240, 140, 20)), (90, 40, 10, 255), 6,
           FONT_BOLD, shadow=(0, 5, 3, 170))
    banner(p, "DEFENSE", 270, 272, 270, 54, ((120, 200, 255), (30, 100, 200)), 34, text_fill=((255, 255, 255),
                                                                                               (210, 236, 255)))
    for x, y, s in ((64, 150, 12), (478, 238, 10), (440, 140, 7)):
        p.star(x, y, s, GOLD, GOLD_EDGE, 1.5, shadow=(0, 2, 2, 120))
    return p.result()


def main(out):
    o = Out(out)
    o.jpg("bg_main.jpg", title_background())
    top, bottom = level_map()
    o.jpg("bg11.jpg", top)
    o.jpg("bg12.jpg", bottom)


if __name__ == "__main__":
    main(sys.argv[1])
