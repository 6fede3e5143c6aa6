"""Icons drawn into a Pic at a centre (cx, cy) with a radius r: items, HUD symbols, elements."""
import math

from style import (union, DARK, FIRE, FIRE_EDGE, GOLD, GOLD_EDGE, ICE, ICE_EDGE, LEAF, OUTLINE, WOOD,
                   WOOD_EDGE, Pic, shade)

ORANGE = ((255, 214, 90), (240, 120, 20))


def coin(p, cx, cy, r):
    p.ellipse((cx - r, cy - r * 0.92 + r * 0.12, cx + r, cy + r * 0.92 + r * 0.12), ((200, 120, 20), (150, 80, 10)),
              GOLD_EDGE, max(1.2, r / 10))
    p.ellipse((cx - r, cy - r * 0.92, cx + r, cy + r * 0.92), GOLD, GOLD_EDGE, max(1.2, r / 10), gloss=0.35)
    p.ellipse((cx - r * 0.68, cy - r * 0.62, cx + r * 0.68, cy + r * 0.62), ((250, 200, 60), (255, 236, 140)),
              (200, 130, 20, 255), max(0.8, r / 16))
    p.text("$", (cx, cy + r * 0.04), r * 1.0, ((255, 246, 190), (236, 170, 40)), GOLD_EDGE, max(0.8, r / 12), shadow=None)


def coins(p, cx, cy, r):
    """A small pile of coins (the big gold picture)."""
    for dx, dy, k in ((-0.55, 0.35, 0.62), (0.55, 0.35, 0.62), (0.0, 0.45, 0.62), (-0.25, -0.1, 0.62), (0.3, -0.25, 0.62)):
        coin(p, cx + dx * r, cy + dy * r, r * k)


def gem(p, cx, cy, r, colors=ICE, edge=ICE_EDGE):
    """A faceted crystal."""
    top = [(cx - r * 0.8, cy - r * 0.25), (cx - r * 0.45, cy - r * 0.8), (cx + r * 0.45, cy - r * 0.8),
           (cx + r * 0.8, cy - r * 0.25), (cx, cy + r)]
    p.poly(top, colors, edge, max(1.2, r / 9), shadow=(0, r / 14, r / 12, 90))
    p.poly([(cx - r * 0.8, cy - r * 0.25), (cx - r * 0.45, cy - r * 0.8), (cx - r * 0.15, cy - r * 0.25)],
           shade(colors[0], 0.5), edge, 0)
    p.poly([(cx - r * 0.15, cy - r * 0.25), (cx + r * 0.15, cy - r * 0.8), (cx + r * 0.45, cy - r * 0.8),
            (cx + r * 0.25, cy - r * 0.25)], shade(colors[0], 0.3), edge, 0)
    p.poly([(cx - r * 0.8, cy - r * 0.25), (cx - r * 0.15, cy - r * 0.25), (cx, cy + r)], shade(colors[1], 0.2), edge, 0)
    p.poly([(cx + r * 0.25, cy - r * 0.25), (cx + r * 0.8, cy - r * 0.25), (cx, cy + r)], shade(colors[1], -0.2), edge, 0)
    p.line([(cx - r * 0.45, cy - r * 0.55), (cx - r * 0.3, cy - r * 0.68)], r * 0.12, (255, 255, 255, 230), edge, 0)


def crystal_shard(p, cx, cy, r, colors, edge):
    pts = [(cx - r * 0.35, cy + r * 0.9), (cx - r * 0.7, cy + r * 0.1), (cx - r * 0.2, cy - r * 0.95),
           (cx + r * 0.45, cy - r * 0.6), (cx + r * 0.7, cy + r * 0.3), (cx + r * 0.2, cy + r * 0.95)]
    p.poly(pts, colors, edge, max(1.2, r / 9), shadow=(0, r / 14, r / 12, 90))
    p.poly([(cx - r * 0.2, cy - r * 0.95), (cx + r * 0.45, cy - r * 0.6), (cx + r * 0.05, cy + r * 0.1),
            (cx - r * 0.7, cy + r * 0.1)], shade(colors[0], 0.45), edge, 0)
    p.line([(cx - r * 0.32, cy - r * 0.3), (cx - r * 0.12, cy - r * 0.65)], r * 0.12, (255, 255, 255, 220), edge, 0)


def bolt(p, cx, cy, r, colors=((255, 250, 160), (255, 190, 20)), edge=(110, 60, 0, 255)):
    pts = [(cx + r * 0.25, cy - r), (cx - r * 0.6, cy + r * 0.12), (cx - r * 0.05, cy + r * 0.12),
           (cx - r * 0.3, cy + r), (cx + r * 0.62, cy - r * 0.2), (cx + r * 0.05, cy - r * 0.2), (cx + r * 0.4, cy - r)]
    p.poly(pts, colors, edge, max(1.2, r / 8), shadow=(0, r / 12, r / 10, 100), gloss=0.2)


def bomb(p, cx, cy, r):
    p.line([(cx + r * 0.35, cy - r * 0.55), (cx + r * 0.6, cy - r * 0.85), (cx + r * 0.85, cy - r * 0.8)], r * 0.14,
           (200, 160, 110), OUTLINE, max(1, r / 14))
    p.rrect((cx + r * 0.12, cy - r * 0.75, cx + r * 0.55, cy - r * 0.4), r * 0.08, ((150, 150, 160), (80, 80, 90)),
            OUTLINE, max(1, r / 14))
    p.ellipse((cx - r * 0.8, cy - r * 0.6, cx + r * 0.6, cy + r * 0.8), ((110, 110, 130), (30, 30, 40)), OUTLINE,
              max(1.2, r / 10), shadow=(0, r / 14, r / 10, 100))
    p.ellipse((cx - r * 0.5, cy - r * 0.35, cx - r * 0.15, cy - r * 0.05), (255, 255, 255, 150), OUTLINE, 0)
    spark(p, cx + r * 0.88, cy - r * 0.86, r * 0.32)


def spark(p, cx, cy, r):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = r if i % 2 == 0 else r * 0.42
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.poly(pts, ((255, 255, 200), (255, 170, 30)), (200, 80, 0, 255), max(0.6, r / 12))


def potion(p, cx, cy, r, colors=((255, 120, 140), (200, 20, 60)), edge=(100, 10, 30, 255)):
    w = max(1.2, r / 10)
    p.rrect((cx - r * 0.22, cy - r * 0.95, cx + r * 0.22, cy - r * 0.45), r * 0.06, ((230, 200, 160), (170, 120, 70)),
            OUTLINE, w)
    p.ellipse((cx - r * 0.75, cy - r * 0.55, cx + r * 0.75, cy + r * 0.95), ((225, 245, 255), (170, 210, 235)), OUTLINE, w,
              shadow=(0, r / 14, r / 10, 90))
    p.ellipse((cx - r * 0.62, cy - r * 0.2, cx + r * 0.62, cy + r * 0.84), colors, edge, 0)
    p.ellipse((cx - r * 0.45, cy - r * 0.35, cx - r * 0.1, cy + r * 0.05), (255, 255, 255, 170), OUTLINE, 0)
    heart(p, cx + r * 0.05, cy + r * 0.35, r * 0.3, ((255, 255, 255), (255, 220, 230)), (255, 255, 255, 0), 0)


def heart(p, cx, cy, r, colors=((255, 120, 130), (220, 20, 50)), edge=(110, 10, 30, 255), width=None):
    pts = []
    for i in range(64):
        t = i / 64 * 2 * math.pi
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x / 17 * r, cy + y / 17 * r - r * 0.05))
    p.poly(pts, colors, edge, max(1.2, r / 9) if width is None else width, gloss=0.25)


def clock(p, cx, cy, r):
    w = max(1.2, r / 9)
    p.ellipse((cx - r * 0.25, cy - r * 1.05, cx + r * 0.25, cy - r * 0.7), GOLD, GOLD_EDGE, w)
    p.ellipse((cx - r * 0.9, cy - r * 0.8, cx + r * 0.9, cy + r), ((255, 230, 120), (230, 150, 20)), GOLD_EDGE, w,
              shadow=(0, r / 14, r / 10, 90))
    p.ellipse((cx - r * 0.68, cy - r * 0.58, cx + r * 0.68, cy + r * 0.78), ((255, 255, 255), (220, 230, 240)),
              (120, 80, 30, 255), max(0.8, r / 16))
    p.line([(cx, cy + r * 0.1), (cx, cy - r * 0.38)], r * 0.13, DARK, DARK, 0)
    p.line([(cx, cy + r * 0.1), (cx + r * 0.32, cy + r * 0.22)], r * 0.13, (220, 40, 30), DARK, 0)


def hourglass(p, cx, cy, r):
    w = max(1.2, r / 10)
    p.poly([(cx - r * 0.55, cy - r * 0.75), (cx + r * 0.55, cy - r * 0.75), (cx + r * 0.08, cy), (cx + r * 0.55, cy + r * 0.75),
            (cx - r * 0.55, cy + r * 0.75), (cx - r * 0.08, cy)], ((230, 250, 255), (160, 210, 230)), OUTLINE, w)
    p.poly([(cx - r * 0.3, cy - r * 0.45), (cx + r * 0.3, cy - r * 0.45), (cx, cy - r * 0.05)], ((255, 220, 120), (230, 160, 40)),
           OUTLINE, 0)
    p.poly([(cx, cy + r * 0.25), (cx + r * 0.42, cy + r * 0.7), (cx - r * 0.42, cy + r * 0.7)], ((255, 220, 120), (230, 160, 40)),
           OUTLINE, 0)
    for y in (-0.9, 0.9):
        p.rrect((cx - r * 0.72, cy + y * r - r * 0.14, cx + r * 0.72, cy + y * r + r * 0.14), r * 0.08, WOOD, WOOD_EDGE, w)


def battery(p, cx, cy, r):
    w = max(1.2, r / 10)
    p.rrect((cx - r * 0.2, cy - r * 0.98, cx + r * 0.2, cy - r * 0.75), r * 0.05, ((200, 200, 210), (120, 120, 130)), OUTLINE, w)
    p.rrect((cx - r * 0.5, cy - r * 0.8, cx + r * 0.5, cy + r * 0.95), r * 0.16, ((120, 130, 150), (60, 66, 80)), OUTLINE, w,
            shadow=(0, r / 14, r / 10, 90))
    p.rrect((cx - r * 0.36, cy - r * 0.1, cx + r * 0.36, cy + r * 0.8), r * 0.08, ((170, 255, 120), (40, 190, 60)), OUTLINE, 0)
    bolt(p, cx, cy - r * 0.05, r * 0.48)


def flame(p, cx, cy, r, colors=FIRE, edge=FIRE_EDGE, width=None):
    pts = []
    for i in range(48):
        t = i / 48 * 2 * math.pi
        x = math.sin(t) * (0.7 - 0.1 * math.cos(t))
        y = -math.cos(t)
        if y < 0:
            x *= (1 + y * 0.75)
            y *= 1.25
        pts.append((cx + x * r, cy + y * r * 0.85 + r * 0.15))
    p.poly(pts, colors, edge, max(1.2, r / 9) if width is None else width, shadow=(0, r / 14, r / 10, 80))
    inner = [(cx + (x - cx) * 0.55, cy + r * 0.35 + (y - cy - r * 0.15) * 0.55) for x, y in pts]
    p.poly(inner, ((255, 255, 220), (255, 210, 60)), edge, 0)


def snowflake(p, cx, cy, r, color=(235, 252, 255), edge=ICE_EDGE):
    w = max(1.0, r / 9)
    m = None
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ex, ey = cx + r * math.cos(a), cy - r * math.sin(a)
        spoke = p.m_line([(cx, cy), (ex, ey)], r * 0.2)
        m = spoke if m is None else _add(m, spoke)
        for f in (0.55,):
            bx, by = cx + r * f * math.cos(a), cy - r * f * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.radians(45)
                m = _add(m, p.m_line([(bx, by), (bx + r * 0.32 * math.cos(b), by - r * 0.32 * math.sin(b))], r * 0.16))
    p.shape(m, (color, shade(ICE[1], 0.2)), edge, w, shadow=(0, r / 14, r / 10, 80))


def _add(a, b):
    return union(a, b)


def log(p, cx, cy, r):
    """Wood element: a cut log with a sprout."""
    w = max(1.2, r / 10)
    p.rrect((cx - r * 0.95, cy - r * 0.35, cx + r * 0.75, cy + r * 0.55), r * 0.42, WOOD, WOOD_EDGE, w,
            shadow=(0, r / 14, r / 10, 90))
    p.ellipse((cx + r * 0.35, cy - r * 0.35, cx + r * 1.0, cy + r * 0.55), ((240, 200, 140), (200, 150, 90)), WOOD_EDGE, w)
    p.ellipse((cx + r * 0.52, cy - r * 0.12, cx + r * 0.84, cy + r * 0.32), (170, 110, 60), WOOD_EDGE, w * 0.6)
    p.line([(cx - r * 0.3, cy - r * 0.35), (cx - r * 0.35, cy - r * 0.75)], r * 0.1, (60, 140, 40), OUTLINE, w * 0.7)
    leaf(p, cx - r * 0.62, cy - r * 0.8, r * 0.32, -30)
    leaf(p, cx - r * 0.08, cy - r * 0.85, r * 0.32, 30)


def leaf(p, cx, cy, r, rot=0):
    pts = []
    for i in range(32):
        t = i / 32 * 2 * math.pi
        x, y = math.cos(t) * r, math.sin(t) * r * 0.5
        a = math.radians(rot)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    p.poly(pts, LEAF, (30, 80, 20, 255), max(0.8, r / 8))


def check(p, cx, cy, r, colors=((170, 255, 110), (40, 170, 40)), edge=(20, 70, 10, 255)):
    p.line([(cx - r * 0.75, cy), (cx - r * 0.2, cy + r * 0.55), (cx + r * 0.8, cy - r * 0.6)], r * 0.34, colors, edge,
           max(1.2, r / 9))


def cross(p, cx, cy, r, colors=((255, 140, 120), (210, 30, 30)), edge=(90, 10, 10, 255)):
    m = union(p.m_line([(cx - r * 0.6, cy - r * 0.6), (cx + r * 0.6, cy + r * 0.6)], r * 0.34),
                           p.m_line([(cx + r * 0.6, cy - r * 0.6), (cx - r * 0.6, cy + r * 0.6)], r * 0.34))
    p.shape(m, colors, edge, max(1.2, r / 9))


def plus(p, cx, cy, r, colors=((255, 255, 255), (230, 240, 220)), edge=(30, 90, 20, 255)):
    m = union(p.m_line([(cx - r * 0.65, cy), (cx + r * 0.65, cy)], r * 0.36),
                           p.m_line([(cx, cy - r * 0.65), (cx, cy + r * 0.65)], r * 0.36))
    p.shape(m, colors, edge, max(1.2, r / 9))


def arrow(p, cx, cy, r, direction=0, colors=((255, 255, 255), (220, 235, 255)), edge=OUTLINE):
    """A fat arrow; direction in degrees, 0 = right, 90 = up."""
    base = [(-0.8, -0.25), (0.1, -0.25), (0.1, -0.65), (0.85, 0), (0.1, 0.65), (0.1, 0.25), (-0.8, 0.25)]
    a = math.radians(direction)
    pts = [(cx + r * (x * math.cos(a) + y * math.sin(a)), cy + r * (-x * math.sin(a) + y * math.cos(a))) for x, y in base]
    p.poly(pts, colors, edge, max(1.2, r / 9))


def play(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    p.poly([(cx - r * 0.45, cy - r * 0.7), (cx + r * 0.7, cy), (cx - r * 0.45, cy + r * 0.7)], colors, OUTLINE, max(1.2, r / 9))


def pause(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    for dx in (-0.33, 0.33):
        p.rrect((cx + dx * r - r * 0.2, cy - r * 0.65, cx + dx * r + r * 0.2, cy + r * 0.65), r * 0.08, colors, OUTLINE,
                max(1.2, r / 9))


def menu_lines(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    for dy in (-0.5, 0, 0.5):
        p.rrect((cx - r * 0.7, cy + dy * r - r * 0.14, cx + r * 0.7, cy + dy * r + r * 0.14), r * 0.12, colors, OUTLINE,
                max(1.2, r / 10))


def restart(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    pts = []
    for i in range(40):
        a = math.radians(60 + i * 7)
        pts.append((cx + r * 0.6 * math.cos(a), cy - r * 0.6 * math.sin(a)))
    m = p.m_line(pts, r * 0.3)
    a = math.radians(60)
    hx, hy = cx + r * 0.6 * math.cos(a), cy - r * 0.6 * math.sin(a)
    m = _add(m, p.m_poly([(hx - r * 0.42, hy - r * 0.3), (hx + r * 0.35, hy - r * 0.08), (hx - r * 0.1, hy + r * 0.5)]))
    p.shape(m, colors, OUTLINE, max(1.2, r / 9))


def home(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    p.poly([(cx, cy - r * 0.85), (cx + r * 0.85, cy - r * 0.05), (cx + r * 0.6, cy - r * 0.05), (cx + r * 0.6, cy + r * 0.75),
            (cx - r * 0.6, cy + r * 0.75), (cx - r * 0.6, cy - r * 0.05), (cx - r * 0.85, cy - r * 0.05)], colors, OUTLINE,
           max(1.2, r / 9))
    p.rrect((cx - r * 0.2, cy + r * 0.2, cx + r * 0.2, cy + r * 0.75), r * 0.05, (120, 80, 50), OUTLINE, 0)


def gear(p, cx, cy, r, colors=((240, 240, 250), (170, 180, 200))):
    pts = []
    for i in range(48):
        a = i / 48 * 2 * math.pi
        k = (i // 3) % 2
        rr = r * (0.92 if k == 0 else 0.7)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.poly(pts, colors, OUTLINE, max(1.2, r / 9), shadow=(0, r / 14, r / 10, 80))
    p.ellipse((cx - r * 0.3, cy - r * 0.3, cx + r * 0.3, cy + r * 0.3), ((90, 100, 120), (60, 66, 80)), OUTLINE, max(1, r / 12))


def person(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    p.ellipse((cx - r * 0.75, cy + r * 0.05, cx + r * 0.75, cy + r * 1.2), colors, OUTLINE, max(1.2, r / 9))
    p.ellipse((cx - r * 0.42, cy - r * 0.8, cx + r * 0.42, cy + r * 0.05), colors, OUTLINE, max(1.2, r / 9))


def door(p, cx, cy, r):
    w = max(1.2, r / 9)
    p.rrect((cx - r * 0.55, cy - r * 0.85, cx + r * 0.45, cy + r * 0.85), r * 0.1, WOOD, WOOD_EDGE, w)
    p.rrect((cx - r * 0.42, cy - r * 0.7, cx + r * 0.32, cy + r * 0.85), r * 0.06, ((60, 40, 30), (30, 20, 15)), OUTLINE, 0)
    arrow(p, cx + r * 0.25, cy, r * 0.62, 0, ((255, 140, 120), (220, 40, 30)))


def speaker(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    p.poly([(cx - r * 0.8, cy - r * 0.3), (cx - r * 0.4, cy - r * 0.3), (cx + r * 0.1, cy - r * 0.75), (cx + r * 0.1, cy + r * 0.75),
            (cx - r * 0.4, cy + r * 0.3), (cx - r * 0.8, cy + r * 0.3)], colors, OUTLINE, max(1.2, r / 9))
    for k in (0.45, 0.75):
        pts = [(cx + r * 0.1 + r * k * math.cos(math.radians(a)), cy - r * k * math.sin(math.radians(a))) for a in range(-45, 46, 9)]
        p.line(pts, r * 0.14, colors, OUTLINE, max(1, r / 12))


def note(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    w = max(1.2, r / 9)
    p.poly([(cx - r * 0.3, cy - r * 0.55), (cx + r * 0.75, cy - r * 0.85), (cx + r * 0.75, cy - r * 0.55), (cx - r * 0.3, cy - r * 0.25)],
           colors, OUTLINE, w)
    p.line([(cx - r * 0.22, cy - r * 0.5), (cx - r * 0.22, cy + r * 0.5)], r * 0.16, colors, OUTLINE, w)
    p.line([(cx + r * 0.67, cy - r * 0.75), (cx + r * 0.67, cy + r * 0.3)], r * 0.16, colors, OUTLINE, w)
    p.ellipse((cx - r * 0.72, cy + r * 0.3, cx - r * 0.12, cy + r * 0.78), colors, OUTLINE, w)
    p.ellipse((cx + r * 0.18, cy + r * 0.1, cx + r * 0.78, cy + r * 0.58), colors, OUTLINE, w)


def question(p, cx, cy, r, colors=((255, 255, 255), (220, 235, 255))):
    p.text("?", (cx, cy + r * 0.05), r * 1.9, colors, OUTLINE, max(1.5, r / 8), shadow=None)


def lock(p, cx, cy, r):
    w = max(1.2, r / 9)
    pts = [(cx + r * 0.45 * math.cos(math.radians(a)), cy - r * 0.1 - r * 0.55 * math.sin(math.radians(a))) for a in range(0, 181, 10)]
    p.line(pts, r * 0.22, ((230, 230, 240), (150, 150, 170)), OUTLINE, w)
    p.rrect((cx - r * 0.7, cy - r * 0.15, cx + r * 0.7, cy + r * 0.85), r * 0.18, GOLD, GOLD_EDGE, w, gloss=0.3)
    p.ellipse((cx - r * 0.14, cy + r * 0.15, cx + r * 0.14, cy + r * 0.43), DARK, DARK, 0)
    p.rrect((cx - r * 0.06, cy + r * 0.3, cx + r * 0.06, cy + r * 0.65), 0, DARK, DARK, 0)


def skull(p, cx, cy, r, colors=((255, 255, 250), (210, 205, 190))):
    w = max(1.2, r / 9)
    p.rrect((cx - r * 0.45, cy + r * 0.3, cx + r * 0.45, cy + r * 0.85), r * 0.15, colors, OUTLINE, w)
    p.ellipse((cx - r * 0.8, cy - r * 0.85, cx + r * 0.8, cy + r * 0.55), colors, OUTLINE, w)
    for dx in (-0.35, 0.35):
        p.ellipse((cx + dx * r - r * 0.22, cy - r * 0.2, cx + dx * r + r * 0.22, cy + r * 0.2), (40, 20, 30), OUTLINE, 0)
    p.poly([(cx, cy + r * 0.18), (cx - r * 0.1, cy + r * 0.38), (cx + r * 0.1, cy + r * 0.38)], (40, 20, 30), OUTLINE, 0)
    for dx in (-0.22, 0, 0.22):
        p.rrect((cx + dx * r - r * 0.03, cy + r * 0.55, cx + dx * r + r * 0.03, cy + r * 0.82), 0, (80, 60, 60), OUTLINE, 0)


def wing(p, cx, cy, r, colors=((255, 255, 255), (200, 225, 255))):
    w = max(1.2, r / 10)
    for k, (dy, ln) in enumerate(((-0.5, 1.0), (-0.1, 0.9), (0.3, 0.75), (0.65, 0.6))):
        p.rrect((cx - r * 0.7, cy + dy * r - r * 0.2, cx - r * 0.7 + r * 1.6 * ln, cy + dy * r + r * 0.2), r * 0.2, colors,
                (80, 110, 160, 255), w)


def chest(p, cx, cy, r):
    w = max(1.2, r / 9)
    p.rrect((cx - r * 0.9, cy - r * 0.1, cx + r * 0.9, cy + r * 0.8), r * 0.1, WOOD, WOOD_EDGE, w, shadow=(0, r / 14, r / 10, 90))
    p.rrect((cx - r * 0.9, cy - r * 0.7, cx + r * 0.9, cy), r * 0.4, ((220, 150, 80), (150, 90, 40)), WOOD_EDGE, w)
    for dx in (-0.6, 0.6):
        p.rrect((cx + dx * r - r * 0.1, cy - r * 0.7, cx + dx * r + r * 0.1, cy + r * 0.8), 0, GOLD, GOLD_EDGE, w * 0.6)
    p.rrect((cx - r * 0.18, cy - r * 0.2, cx + r * 0.18, cy + r * 0.22), r * 0.05, GOLD, GOLD_EDGE, w * 0.8)


def gift(p, cx, cy, r, colors=((255, 120, 150), (210, 30, 80)), ribbon=GOLD):
    w = max(1.2, r / 9)
    p.rrect((cx - r * 0.8, cy - r * 0.2, cx + r * 0.8, cy + r * 0.9), r * 0.1, colors, OUTLINE, w, shadow=(0, r / 14, r / 10, 90))
    p.rrect((cx - r * 0.95, cy - r * 0.5, cx + r * 0.95, cy - r * 0.1), r * 0.08, colors, OUTLINE, w, gloss=0.25)
    p.rrect((cx - r * 0.16, cy - r * 0.5, cx + r * 0.16, cy + r * 0.9), 0, ribbon, GOLD_EDGE, w * 0.7)
    for s in (-1, 1):
        p.ellipse((cx + s * r * 0.5 - r * 0.35, cy - r * 0.95, cx + s * r * 0.5 + r * 0.35, cy - r * 0.45), ribbon, GOLD_EDGE, w * 0.8)
    p.ellipse((cx - r * 0.2, cy - r * 0.72, cx + r * 0.2, cy - r * 0.38), ribbon, GOLD_EDGE, w * 0.8)


def cards(p, cx, cy, r):
    w = max(1.2, r / 9)
    for k, (dx, rot) in enumerate(((-0.35, -14), (0, 0), (0.35, 14))):
        c = Pic(int(r * 1.2) + 8, int(r * 1.6) + 8, p.ss)
        c.rrect((4, 4, r * 1.2 + 4, r * 1.6 + 4), r * 0.15, ((255, 250, 235), (230, 210, 170)) if k != 1 else GOLD,
                OUTLINE, w)
        c.star(r * 0.6 + 4, r * 0.8 + 4, r * 0.38, ((255, 130, 120), (210, 40, 40)) if k != 1 else ((255, 255, 255), (255, 240, 200)),
               OUTLINE, w * 0.7)
        im = c.img.rotate(-rot, resample=3, expand=True)
        p.paste_image(im, cx + dx * r, cy)


def cart(p, cx, cy, r):
    w = max(1.2, r / 9)
    p.line([(cx - r * 0.95, cy - r * 0.7), (cx - r * 0.65, cy - r * 0.7), (cx - r * 0.4, cy + r * 0.35), (cx + r * 0.7, cy + r * 0.35)],
           r * 0.14, ((240, 240, 250), (180, 190, 210)), OUTLINE, w)
    p.poly([(cx - r * 0.6, cy - r * 0.5), (cx + r * 0.95, cy - r * 0.5), (cx + r * 0.75, cy + r * 0.2), (cx - r * 0.45, cy + r * 0.2)],
           ORANGE, OUTLINE, w, gloss=0.2)
    for dx in (-0.3, 0.55):
        p.ellipse((cx + dx * r - r * 0.18, cy + r * 0.5, cx + dx * r + r * 0.18, cy + r * 0.86), (60, 60, 70), OUTLINE, w)



def hammer(p, cx, cy, r):
    """Strengthen: an upgrade hammer over an up arrow."""
    w = max(1.2, r / 9)
    p.line([(cx - r * 0.6, cy + r * 0.8), (cx + r * 0.25, cy - r * 0.15)], r * 0.2, WOOD, WOOD_EDGE, w)
    head = [(cx - r * 0.05, cy - r * 0.7), (cx + r * 0.35, cy - r * 1.0), (cx + r * 0.95, cy - r * 0.35), (cx + r * 0.55, cy - r * 0.05)]
    p.poly(head, ((230, 235, 245), (140, 150, 170)), OUTLINE, w, gloss=0.3)
    arrow(p, cx - r * 0.45, cy - r * 0.3, r * 0.5, 90, ((170, 255, 110), (40, 170, 40)))


def hp_cross(p, cx, cy, r):
    """Crystal hit points: a crystal with a green plus."""
    gem(p, cx - r * 0.1, cy, r * 0.9)
    p.ellipse((cx + r * 0.1, cy + r * 0.1, cx + r * 0.95, cy + r * 0.95), ((170, 255, 110), (40, 170, 40)), (20, 70, 10, 255),
              max(1, r / 10))
    plus(p, cx + r * 0.525, cy + r * 0.525, r * 0.32)


def sword(p, cx, cy, r):
    w = max(1.2, r / 9)
    p.poly([(cx - r * 0.15, cy + r * 0.35), (cx + r * 0.75, cy - r * 0.6), (cx + r * 0.85, cy - r * 0.85), (cx + r * 0.6, cy - r * 0.75),
            (cx - r * 0.35, cy + r * 0.15)], ((255, 255, 255), (170, 190, 210)), OUTLINE, w)
    p.line([(cx - r * 0.55, cy - r * 0.05), (cx + r * 0.05, cy + r * 0.55)], r * 0.16, GOLD, GOLD_EDGE, w)
    p.line([(cx - r * 0.25, cy + r * 0.25), (cx - r * 0.7, cy + r * 0.7)], r * 0.16, WOOD, WOOD_EDGE, w)


def stamina(p, cx, cy, r):
    """Stamina: a green heart with a bolt."""
    heart(p, cx, cy, r, ((170, 255, 120), (40, 170, 50)), (20, 70, 10, 255))
    bolt(p, cx, cy - r * 0.02, r * 0.5)


def revival(p, cx, cy, r):
    """The revival stone: a glowing violet stone between two small wings."""
    from PIL import ImageOps
    wp = Pic(int(r * 2.4) + 4, int(r * 2.4) + 4, p.ss)
    wing(wp, r * 1.2 + 2, r * 1.2 + 2, r * 0.55)
    right = wp.img
    left = ImageOps.mirror(right)
    p.paste_image(right, cx + r * 0.35 + right.size[0] * 0.15 / p.ss, cy)
    p.paste_image(left, cx - r * 0.35 - left.size[0] * 0.15 / p.ss, cy)
    gem(p, cx, cy + r * 0.05, r * 0.72, ((255, 210, 255), (170, 60, 220)), (70, 10, 100, 255))


def energy_chip(p, cx, cy, r):
    crystal_shard(p, cx, cy, r, ((250, 255, 160), (120, 210, 40)), (40, 80, 10, 255))
    bolt(p, cx + r * 0.05, cy + r * 0.05, r * 0.42)


def crystal_chip(p, cx, cy, r):
    crystal_shard(p, cx, cy, r, ((220, 252, 255), (60, 150, 240)), (10, 50, 120, 255))
    gem(p, cx + r * 0.05, cy + r * 0.05, r * 0.36)
