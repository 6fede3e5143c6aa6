#!/usr/bin/env python3
"""The battle screen's HUD pictures and the small unit pictures (bars, marks, obstacles).

Sizes follow where the battle places each picture: the top row (clock, stars, waves, speed) sits
at top - 40, the energy bar at top - 100, the corner buttons on an 80-point grid, the crystal and
its pedestal in the plaza at the bottom. Bars are drawn as matching background / foreground pairs
of one size, because the hit-point bar cuts its foreground from the left edge.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops, ImageDraw, ImageFilter  # noqa: E402

import icons  # noqa: E402
from style import (BLUE_BTN, GOLD, GOLD_EDGE, GREEN_BTN, ICE, ICE_EDGE, OUTLINE, ORANGE_BTN,  # noqa: E402
                   PURPLE_BTN, RED_BTN, WHITE, WOOD, WOOD_EDGE, Pic, dim, intersect, rng, round_button, save_png, shade, subtract,
                   union)

HUD_DARK = ((70, 56, 92), (38, 30, 56))
HUD_RIM = ((255, 236, 170), (196, 146, 70))


def hud_plate(w, h, r=None):
    """The dark rounded plate with a golden rim behind every HUD readout."""
    p = Pic(w, h)
    r = h / 2 - 3 if r is None else r
    p.rrect((3, 3, w - 3, h - 4), r, HUD_RIM, OUTLINE, 1.8, shadow=(0, 2, 2, 120))
    p.rrect((6.5, 6.5, w - 6.5, h - 7.5), r - 3.5, HUD_DARK, (30, 20, 40, 255), 1.0)
    p.paint(p.m_rrect((10, 8, w - 10, h / 2 - 1), (h / 2 - 8)), (255, 255, 255, 28))
    return p


def slash(w, h, fill=((255, 255, 255), (214, 236, 255)), edge=(30, 40, 70, 255)):
    p = Pic(w, h)
    p.line([(w * 0.68, h * 0.14), (w * 0.32, h * 0.86)], w * 0.28, fill, edge, 1.4)
    return p


def colon(w, h):
    p = Pic(w, h)
    for cy in (h * 0.36, h * 0.7):
        r = w * 0.24
        p.ellipse((w / 2 - r, cy - r, w / 2 + r, cy + r), ((255, 255, 255), (214, 236, 255)), (30, 40, 70, 255), 1.6)
    return p


def time_bg(pressed=False):
    """The clock's plate (also the add-time button): digits sit from x 44 to 130, a clock on the left."""
    w, h = 168, 64
    p = hud_plate(w, h)
    if pressed:
        p.img = dim(p.img, 0.8)
    icons.clock(p, 27, 32, 17)
    # the little plus says that the plate buys more time
    p.ellipse((142, 4, 162, 24), ((170, 255, 110), (40, 170, 40)), (20, 70, 10, 255), 1.4)
    icons.plus(p, 152, 14, 7)
    return p


def wave_bg():
    w, h = 118, 52
    p = hud_plate(w, h)
    # a small banner on the left: the wave counter
    p.line([(11, 13), (11, 39)], 2.2, ((230, 230, 240), (150, 150, 170)), OUTLINE, 1)
    p.poly([(12, 13), (25, 16.5), (20, 21), (25, 26), (12, 26)], ((255, 120, 100), (200, 40, 40)), OUTLINE, 1.1)
    return p


def star_bg():
    w, h = 176, 64
    p = Pic(w, h)
    p.rrect((6, 8, w - 6, h - 6), 24, HUD_RIM, OUTLINE, 1.8, shadow=(0, 2, 2, 120))
    p.rrect((10, 12, w - 10, h - 10), 20, HUD_DARK, (30, 20, 40, 255), 1.0)
    return p


def star_slot():
    p = Pic(46, 46)
    p.star(23, 24, 20, ((90, 80, 110), (60, 50, 80)), (24, 18, 34, 255), 1.6, gloss=0.1)
    p.star(23, 24, 13, ((70, 60, 90), (50, 42, 66)), (24, 18, 34, 0), 0, gloss=0)
    return p


def game_star():
    p = Pic(46, 46)
    p.glow(p.m_ellipse((3, 4, 43, 44)), (255, 230, 120), 4, 110)
    p.star(23, 24, 20, GOLD, GOLD_EDGE, 1.8, shadow=(0, 1, 1, 90), gloss=0.35)
    return p


ENERGY_W, ENERGY_H = 470, 34
ENERGY_START, ENERGY_END = 0.145, 0.935


def energy_trough():
    return (ENERGY_W * ENERGY_START, 9, ENERGY_W * ENERGY_END, ENERGY_H - 9)


def energyline_bg():
    p = Pic(ENERGY_W, ENERGY_H)
    p.rrect((40, 4, ENERGY_W - 4, ENERGY_H - 4), 13, HUD_RIM, OUTLINE, 1.8, shadow=(0, 2, 2, 110))
    x0, y0, x1, y1 = energy_trough()
    p.rrect((x0 - 3, y0 - 2, x1 + 3, y1 + 2), 9, ((30, 26, 44), (60, 52, 80)), (20, 14, 30, 255), 1.0)
    return p


def energyline_fg():
    p = Pic(ENERGY_W, ENERGY_H)
    x0, y0, x1, y1 = energy_trough()
    p.rrect((x0, y0, x1, y1), 7, ((250, 255, 170), (140, 230, 60), (60, 170, 30)), (30, 90, 10, 255), 0)
    p.paint(p.m_rrect((x0 + 3, y0 + 2, x1 - 3, y0 + 6), 2), (255, 255, 255, 120))
    for k in range(int(x0) + 18, int(x1), 36):
        p.paint(p.m_poly([(k, y0), (k + 10, y0), (k - 2, y1), (k - 12, y1)]), (255, 255, 255, 40))
    return p


def energy_warning():
    p = Pic(ENERGY_W + 20, ENERGY_H + 20)
    m = p.m_rrect((50, 12, ENERGY_W + 6, ENERGY_H + 6), 14)
    p.glow(m, (255, 40, 30), 5, 255)
    inner = p.shrink(m, 3)
    p.paint(subtract(m, inner), (255, 90, 60, 255))
    return p


def energy_levin():
    p = Pic(52, 52)
    p.ellipse((4, 4, 48, 48), ((120, 110, 160), (50, 40, 80)), OUTLINE, 2, shadow=(0, 2, 2, 120))
    p.ellipse((8, 8, 44, 44), ((90, 220, 255), (30, 110, 210)), (10, 40, 90, 255), 1.2, gloss=0.3)
    icons.bolt(p, 26, 26, 15)
    return p


def crystal_pedestal():
    """crystal_dizuo1.png: the stone pedestal, 220 x 96, its top face where the crystal floats."""
    w, h = 220, 96
    p = Pic(w, h)
    cx = w / 2
    p.paint(p.m_ellipse((10, 40, w - 10, h - 4)), (0, 0, 0, 90))
    p.rrect((26, 34, w - 26, 80), 20, ((150, 150, 176), (84, 84, 110)), OUTLINE, 2)
    p.ellipse((26, 56, w - 26, 88), ((110, 110, 136), (70, 70, 94)), OUTLINE, 2)
    p.ellipse((20, 16, w - 20, 62), ((214, 214, 236), (150, 150, 180)), OUTLINE, 2.2, shadow=(0, 3, 3, 90))
    p.ellipse((40, 24, w - 40, 54), ((110, 120, 160), (160, 170, 210)), (60, 60, 90, 255), 1.2)
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        x, y = cx + math.cos(a) * 88, 39 + math.sin(a) * 20
        if math.sin(a) > -0.2:
            p.rrect((x - 4, y - 3, x + 4, y + 3), 2, ICE, ICE_EDGE, 0.8)
    return p


def crystal_ring():
    """crystal_dizuo2.png: the glowing rune circle laid over the pedestal's top face."""
    w, h = 220, 96
    p = Pic(w, h)
    cx, cy = w / 2, 39
    ring = p.m_ellipse((44, cy - 14, w - 44, cy + 14))
    band = subtract(ring, p.shrink(ring, 2.2))
    p.glow(ring, (110, 230, 255), 4, 170)
    p.paint(band, (200, 250, 255, 255))
    for k in range(10):
        a = math.radians(36 * k)
        x, y = cx + math.cos(a) * 55, cy + math.sin(a) * 11
        p.paint(p.m_poly([(x, y - 3), (x + 2, y), (x, y + 3), (x - 2, y)]), (230, 255, 255, 230))
    return p


def badge():
    p = Pic(48, 48)
    p.poly([(24, 3), (44, 12), (40, 34), (24, 45), (8, 34), (4, 12)], GOLD, GOLD_EDGE, 2, shadow=(0, 2, 2, 110), gloss=0.3)
    p.poly([(24, 9), (38, 15), (35, 31), (24, 39), (13, 31), (10, 15)], ((90, 200, 255), (30, 90, 200)), (20, 50, 110, 255), 1)
    p.star(24, 24, 9, ((255, 255, 255), (220, 240, 255)), (20, 50, 110, 255), 1, gloss=0)
    return p


CRYSTAL_W, CRYSTAL_H = 200, 26
CRYSTAL_START, CRYSTAL_END = 0.056, 0.944


def crystalline_bg():
    p = Pic(CRYSTAL_W, CRYSTAL_H)
    p.rrect((2, 2, CRYSTAL_W - 2, CRYSTAL_H - 3), 10, HUD_RIM, OUTLINE, 1.6, shadow=(0, 2, 2, 110))
    p.rrect((CRYSTAL_W * CRYSTAL_START - 1, 6, CRYSTAL_W * CRYSTAL_END + 1, CRYSTAL_H - 7), 6,
            ((30, 26, 44), (60, 52, 80)), (20, 14, 30, 255), 0.8)
    return p


def crystalline_fg():
    p = Pic(CRYSTAL_W, CRYSTAL_H)
    x0, x1 = CRYSTAL_W * CRYSTAL_START + 1, CRYSTAL_W * CRYSTAL_END - 1
    p.rrect((x0, 7.5, x1, CRYSTAL_H - 8.5), 4.5, ((210, 250, 255), (80, 200, 250), (30, 120, 220)), ICE_EDGE, 0)
    p.paint(p.m_rrect((x0 + 2, 8.5, x1 - 2, 11), 1.2), (255, 255, 255, 140))
    return p


def crystal_shield():
    w = h = 210
    p = Pic(w, h)
    m = p.m_ellipse((8, 8, w - 8, h - 8))
    p.paint(m, ((150, 230, 255, 40), (90, 190, 255, 90)))
    p.glow(subtract(m, p.shrink(m, 4)), (140, 230, 255), 3, 200)
    p.paint(subtract(m, p.shrink(m, 2.5)), (210, 250, 255, 230))
    p.paint(p.m_ellipse((40, 22, 120, 70)), (255, 255, 255, 90))
    for k in range(6):
        a = math.radians(60 * k + 15)
        x, y = w / 2 + math.cos(a) * 70, h / 2 + math.sin(a) * 70
        p.paint(p.m_poly([(x, y - 5), (x + 1.5, y), (x, y + 5), (x - 1.5, y)]), (255, 255, 255, 160))
    return p


def hurt_warning():
    """A red vignette for the upper half; the battle mirrors it for the lower half."""
    w, h = 540, 480
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    for y in range(h):
        t = 1 - y / h
        d.line([(0, y), (w, y)], fill=int(200 * t ** 3))
    side = Image.new("L", (w, h), 0)
    ds = ImageDraw.Draw(side)
    for x in range(90):
        a = int(170 * (1 - x / 90) ** 2)
        ds.line([(x, 0), (x, h)], fill=a)
        ds.line([(w - 1 - x, 0), (w - 1 - x, h)], fill=a)
    fade = Image.new("L", (w, h), 0)
    df = ImageDraw.Draw(fade)
    for y in range(h):
        df.line([(0, y), (w, y)], fill=int(255 * min(1.0, (h - y) / 160)))
    side = ImageChops.multiply(side, fade)
    alpha = ImageChops.lighter(mask, side).filter(ImageFilter.GaussianBlur(3))
    img = Image.new("RGBA", (w, h), (230, 20, 20, 255))
    img.putalpha(alpha)
    return img


def banner(text, w=440, h=120, colors=((255, 140, 100), (210, 50, 40)), size=44, sub=None):
    """A ribbon banner with a large outlined title: the battle's announcements."""
    p = Pic(w, h)
    cy = h / 2
    bh = 70
    tail = [(20, cy - bh / 2 + 12), (70, cy - bh / 2 + 12), (70, cy + bh / 2 + 12), (20, cy + bh / 2 + 12), (36, cy + 12)]
    p.poly(tail, (shade(colors[1], -0.35), shade(colors[1], -0.55)), OUTLINE, 2)
    p.poly([(w - x, y) for x, y in tail], (shade(colors[1], -0.35), shade(colors[1], -0.55)), OUTLINE, 2)
    p.rrect((50, cy - bh / 2, w - 50, cy + bh / 2), 14, colors, OUTLINE, 2.5, shadow=(0, 4, 4, 130), gloss=0.25)
    p.paint(p.m_rrect((58, cy - bh / 2 + 6, w - 58, cy - bh / 2 + 9), 1.5), (255, 255, 255, 90))
    p.text(text, (w / 2, cy + 1), size, GOLD, OUTLINE, 3.2, max_w=w - 130, shadow=(0, 3, 2, 160))
    return p


def lattice_bg():
    """The 30 lattice points, 90 apart; drawn at the screen centre - 32 it lines up with the field.

    Screen rows of the points are 245 + 90k (k = 0..5); a 540 x 580 picture centred on screen
    y 512 starts at 222, so its points sit at local y 23 + 90k and x 90 + 90j."""
    w, h = 540, 580
    p = Pic(w, h)
    ys = [23 + 90 * k for k in range(6)]
    xs = [90 + 90 * j for j in range(5)]
    for y in ys:
        p.paint(p.m_rrect((20, y - 1.5, w - 20, y + 1.5), 1.5), (255, 255, 255, 110))
    for x in (90 * k for k in range(1, 6)):
        p.paint(p.m_rrect((x - 1, ys[0], x + 1, ys[-1]), 1), (255, 255, 255, 50))
    for y in ys:
        for x in xs:
            m = p.m_ellipse((x - 12, y - 12, x + 12, y + 12))
            p.glow(m, (255, 255, 200), 3, 150)
            p.ellipse((x - 10, y - 10, x + 10, y + 10), ((255, 255, 255), (210, 240, 255)), (40, 60, 90, 255), 1.6)
            p.ellipse((x - 4.5, y - 4.5, x + 4.5, y + 4.5), ((120, 210, 255), (30, 120, 220)), (20, 50, 110, 255), 0.8)
    return p


def red_point():
    p = Pic(24, 24)
    p.ellipse((2, 2, 22, 22), ((255, 120, 100), (220, 20, 20)), (255, 255, 255, 255), 2, shadow=(0, 1, 1, 120), gloss=0.35)
    return p


def price_tag(refund=False):
    """The energy a button costs (or pays back): a pill with a bolt, the number laid on its right."""
    w, h = 64, 24
    p = Pic(w, h)
    fill = ((150, 235, 120), (40, 150, 50)) if refund else HUD_DARK
    p.rrect((1.5, 1.5, w - 1.5, h - 2.5), h / 2 - 2, fill, (255, 236, 170, 255), 1.6, shadow=(0, 1, 1, 120))
    icons.bolt(p, 13, h / 2 - 0.5, 7.5)
    if refund:
        p.text("+", (25, h / 2 - 1), 15, stroke=1.5)
    return p


def game_bg_fade():
    w, h = 540, 960
    img = Image.new("RGBA", (w, h), (10, 12, 30, 110))
    return img


BTN = 80


def hud_button(colors, icon, pressed=False):
    return round_button(BTN, colors, icon, pressed)


def bomb_num_bg():
    p = Pic(30, 30)
    p.ellipse((2, 2, 28, 28), ((255, 120, 100), (210, 30, 30)), (255, 255, 255, 255), 2, shadow=(0, 1, 1, 110), gloss=0.3)
    return p


def item_stop():
    p = Pic(BTN, BTN)
    c = BTN / 2
    p.paint(p.m_ellipse((5, 5, BTN - 5, BTN - 5)), (20, 20, 30, 150))
    m = p.m_ellipse((14, 14, BTN - 14, BTN - 14))
    ring = subtract(m, p.shrink(m, 6))
    bar = p.m_poly([(c - 19, c - 15), (c - 15, c - 19), (c + 19, c + 15), (c + 15, c + 19)])
    p.shape(union(ring, bar), ((255, 110, 100), (210, 30, 30)), (255, 255, 255, 255), 2)
    return p


def defensive_selected():
    w = 96
    p = Pic(w, w)
    m = p.m_ellipse((6, 6, w - 6, w - 6))
    band = subtract(m, p.shrink(m, 4.5))
    p.glow(band, (255, 240, 120), 4, 230)
    p.shape(band, GOLD, GOLD_EDGE, 1.2)
    for k in range(4):
        a = math.radians(90 * k - 90)
        x, y = w / 2 + math.cos(a) * 43, w / 2 + math.sin(a) * 43
        p.star(x, y, 7, GOLD, GOLD_EDGE, 1, gloss=0.2)
    return p


def speed_button(n, pressed=False):
    w, h = 84, 72
    p = Pic(w, h)
    colors = ORANGE_BTN if n == 2 else BLUE_BTN
    top, bottom = colors
    if pressed:
        top, bottom = shade(top, -0.2), shade(bottom, -0.2)
    p.rrect((4, 6, w - 4, h - 5), 22, HUD_RIM, OUTLINE, 2, shadow=(0, 2, 2, 120))
    p.rrect((9, 11, w - 9, h - 10), 17, (top, bottom), shade(bottom, -0.5), 1.2, gloss=0.3)
    for dx in (-12, 2):
        p.poly([(w / 2 + dx - 4, 20), (w / 2 + dx + 10, 29), (w / 2 + dx - 4, 38)], ((255, 255, 255), (220, 235, 255)), OUTLINE, 1.4)
    p.text("\u00d7%d" % n, (w / 2, 50), 17, WHITE, OUTLINE, 2.2)
    return p


def addhp_bg():
    w = 96
    p = Pic(w, w)
    p.ellipse((4, 4, w - 4, w - 4), HUD_RIM, OUTLINE, 2, shadow=(0, 3, 3, 130))
    p.ellipse((10, 10, w - 10, w - 10), HUD_DARK, (30, 20, 40, 255), 1.2)
    return p


def addhp_btn():
    w = 76
    p = Pic(w, w)
    p.ellipse((4, 4, w - 4, w - 4), ((255, 150, 170), (200, 40, 80)), (90, 10, 30, 255), 2, gloss=0.3)
    icons.potion(p, w / 2, w / 2 - 2, 24)
    return p


def operate_button(kind):
    w = 80
    p = Pic(w, w)
    if kind == "upgrade":
        colors, edge = GREEN_BTN, (20, 70, 10, 255)
    else:
        colors, edge = RED_BTN, (90, 10, 10, 255)
    p.ellipse((4, 5, w - 4, w - 3), (shade(colors[1], -0.4), shade(colors[1], -0.6)), OUTLINE, 2, shadow=(0, 2, 3, 130))
    p.ellipse((4, 3, w - 4, w - 6), colors, OUTLINE, 2, gloss=0.35)
    c = w / 2
    if kind == "upgrade":
        icons.arrow(p, c, c - 2, 24, 90, ((255, 255, 255), (230, 255, 210)), edge)
    else:
        # a curved arrow back: take the bar down and get energy back
        pts = [(c + math.cos(math.radians(a)) * 15, c - 3 - math.sin(math.radians(a)) * 15) for a in range(-40, 200, 10)]
        p.line(pts, 7, ((255, 255, 255), (255, 230, 220)), edge, 1.6)
        a = math.radians(-40)
        hx, hy = c + math.cos(a) * 15, c - 3 - math.sin(a) * 15
        p.poly([(hx - 11, hy - 2), (hx + 9, hy - 6), (hx + 2, hy + 12)], ((255, 255, 255), (255, 230, 220)), edge, 1.6)
        icons.bolt(p, c - 1, c - 3, 8)
    return p


def defensive_upgrade():
    w, h = 96, 48
    p = Pic(w, h)
    icons.arrow(p, 18, 24, 16, 90, ((170, 255, 110), (40, 170, 40)), (20, 70, 10, 255))
    p.text("UP!", (60, 25), 24, ((255, 255, 200), (255, 200, 40)), GOLD_EDGE, 2.6)
    return p


def focus_frame():
    """ui_tv_focus6.png: a glowing golden frame whose 21-point corners stretch as a nine-slice."""
    w = h = 64
    p = Pic(w, h)
    m = p.m_rrect((4, 4, w - 4, h - 4), 16)
    band = subtract(m, p.shrink(m, 5))
    p.glow(band, (255, 230, 90), 2.5, 255)
    p.shape(band, ((255, 250, 190), (255, 190, 40)), (140, 70, 0, 255), 1.0)
    return p


# --- battle units --------------------------------------------------------------------------------

def hp_bar(w, h, fg=None):
    p = Pic(w, h)
    if fg is None:
        p.rrect((0.8, 0.8, w - 0.8, h - 0.8), h / 2 - 0.8, ((40, 30, 40), (70, 56, 70)), (20, 10, 16, 255), 0.8)
    else:
        p.rrect((1.8, 1.8, w - 1.8, h - 1.8), (h - 3.6) / 2, fg, OUTLINE, 0)
        p.paint(p.m_rrect((3, 2.2, w - 3, h / 2), 1), (255, 255, 255, 90))
    return p


def defensive_stop():
    p = Pic(44, 44)
    p.ellipse((3, 3, 41, 41), ((255, 120, 100), (210, 30, 30)), (255, 255, 255, 255), 2.2, shadow=(0, 2, 2, 120), gloss=0.3)
    p.rrect((11, 19, 33, 25), 2, WHITE, (120, 10, 10, 255), 0.8)
    return p


def selected_point():
    p = Pic(28, 30)
    p.glow(p.m_poly([(3, 4), (25, 4), (14, 26)]), (255, 60, 40), 2, 180)
    p.poly([(4, 5), (24, 5), (14, 24)], ((255, 140, 110), (220, 30, 30)), (255, 255, 255, 255), 1.6)
    return p


def enemy_shadow():
    """A soft ground shadow 60 x 22, drawn 20 points below the picture's centre.

    The battle puts the shadow 15 points under the middle of the enemy's body; with the blur sitting
    low in a taller, otherwise transparent picture it lands under the feet of a 70-point enemy."""
    w, h = 64, 84
    img = Image.new("L", (w * 4, h * 4), 0)
    cy = (h / 2 + 20) * 4
    ImageDraw.Draw(img).ellipse((8, cy - 40, w * 4 - 8, cy + 40), fill=130)
    img = img.filter(ImageFilter.GaussianBlur(8)).resize((w, h), Image.BOX)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    out.putalpha(img)
    return out


def skull_pic():
    p = Pic(40, 40)
    icons.skull(p, 20, 20, 17)
    return p


def minushp_sign():
    p = Pic(12, 8)
    p.rrect((1.5, 2, 10.5, 6), 1.5, ((255, 220, 120), (255, 60, 30)), (90, 10, 0, 255), 1.2)
    return p


# --- obstacles -----------------------------------------------------------------------------------

def fraise(kind, theme):
    w, h = {1: (180, 180), 2: (90, 90), 3: (180, 90)}[kind]
    p = Pic(w, h)
    r = rng("fraise", kind, theme)
    p.paint(p.m_ellipse((6, h * 0.62, w - 6, h - 2)), (0, 0, 0, 70))
    if theme == 1:
        grass_obstacle(p, kind, w, h, r)
    elif theme == 2:
        snow_obstacle(p, kind, w, h, r)
    else:
        sand_obstacle(p, kind, w, h, r)
    return p


def grass_obstacle(p, kind, w, h, r):
    if kind == 1:
        # an old oak on a mossy mound
        p.ellipse((14, 120, w - 14, h - 8), ((110, 170, 70), (60, 120, 40)), (24, 60, 20, 255), 2, shadow=(0, 3, 3, 90))
        p.rrect((76, 92, 104, 150), 8, WOOD, WOOD_EDGE, 2)
        for cx, cy, rr in ((60, 70, 44), (120, 70, 44), (90, 44, 46), (90, 92, 40)):
            p.ellipse((cx - rr, cy - rr * 0.9, cx + rr, cy + rr * 0.9), ((120, 200, 80), (40, 120, 40)), (20, 60, 20, 255), 2,
                      shadow=(0, 3, 3, 90))
        for _ in range(8):
            x, y = r.uniform(40, 140), r.uniform(30, 100)
            p.ellipse((x - 5, y - 5, x + 5, y + 5), ((255, 120, 110), (210, 30, 40)), (100, 10, 20, 255), 1, gloss=0.4)
    elif kind == 2:
        # a mossy boulder
        rock_shape(p, w / 2, h / 2 + 6, 40, (150, 148, 138))
        for x, y, rr in ((24, 34, 9), (36, 28, 10), (50, 30, 8), (62, 37, 7)):
            p.ellipse((x - rr, y - rr * 0.6, x + rr, y + rr * 0.6), ((150, 220, 100), (70, 150, 50)), (30, 80, 20, 255), 1.0)
        rock_shape(p, 70, 74, 9, (140, 138, 128))
        for x, y in ((18, 72), (26, 76)):
            p.ellipse((x - 3, y - 3, x + 3, y + 3), (255, 255, 255), (150, 150, 150, 255), 0.6)
            p.ellipse((x - 1.2, y - 1.2, x + 1.2, y + 1.2), (255, 210, 60), (0, 0, 0, 0), 0)
    else:
        # a hedge
        p.rrect((8, 24, w - 8, h - 10), 28, ((110, 190, 80), (40, 120, 40)), (20, 60, 20, 255), 2.2, shadow=(0, 3, 3, 90))
        for k in range(6):
            x = 24 + k * 27
            p.ellipse((x - 20, 10, x + 20, 50), ((130, 210, 90), (60, 150, 50)), (20, 60, 20, 255), 1.8)
        for _ in range(7):
            x, y = r.uniform(20, 160), r.uniform(24, 60)
            p.ellipse((x - 4, y - 4, x + 4, y + 4), (255, 255, 255), (140, 140, 140, 255), 0.8)
            p.ellipse((x - 1.5, y - 1.5, x + 1.5, y + 1.5), (255, 210, 60), (0, 0, 0, 0), 0)


def snow_obstacle(p, kind, w, h, r):
    ice = ((236, 252, 255), (120, 200, 240))
    if kind == 1:
        # a frozen rock pile with ice spikes
        rock_shape(p, 70, 120, 50, (130, 146, 170))
        rock_shape(p, 118, 124, 44, (120, 136, 160))
        for x, y, s in ((60, 90, 42), (96, 70, 60), (132, 92, 44)):
            p.poly([(x - s * 0.28, y + s * 0.5), (x, y - s * 0.6), (x + s * 0.28, y + s * 0.5)], ice, ICE_EDGE, 2,
                   shadow=(0, 3, 3, 80), gloss=0.2)
            p.paint(p.m_poly([(x - s * 0.12, y + s * 0.3), (x, y - s * 0.4), (x + s * 0.04, y + s * 0.3)]), (255, 255, 255, 170))
        p.ellipse((24, 138, 156, 168), ((255, 255, 255), (220, 236, 250)), (150, 180, 210, 255), 1.6)
    elif kind == 2:
        # an ice block
        p.rrect((12, 14, w - 12, h - 10), 10, ice, ICE_EDGE, 2.2, shadow=(0, 3, 3, 90), gloss=0.25)
        p.paint(p.m_poly([(22, 24), (40, 24), (26, 60)]), (255, 255, 255, 150))
        p.paint(p.m_ellipse((14, 8, w - 14, 26)), (255, 255, 255, 255))
    else:
        # a snow drift with a frozen log
        p.rrect((10, 30, w - 10, h - 10), 26, ((255, 255, 255), (206, 226, 246)), (140, 170, 205, 255), 2.2,
                shadow=(0, 3, 3, 90))
        p.rrect((30, 40, 150, 62), 10, WOOD, WOOD_EDGE, 1.8)
        p.ellipse((138, 40, 160, 62), ((240, 200, 140), (200, 150, 90)), WOOD_EDGE, 1.6)
        p.ellipse((16, 18, 110, 50), ((255, 255, 255), (226, 240, 252)), (160, 190, 220, 255), 1.4)
        p.ellipse((90, 26, 166, 52), ((255, 255, 255), (226, 240, 252)), (160, 190, 220, 255), 1.4)


def sand_obstacle(p, kind, w, h, r):
    if kind == 1:
        # a sandstone mesa
        body = [(16, h - 14), (20, 70), (34, 58), (40, 34), (70, 24), (110, 26), (140, 36), (146, 60), (162, 72), (164, h - 14)]
        p.poly(body, ((236, 170, 106), (190, 116, 66), (160, 92, 52)), (90, 46, 20, 255), 2.2, shadow=(0, 3, 3, 90))
        for k, y in enumerate((62, 90, 118, 144)):
            band = p.m_poly([(14, y), (166, y - 4), (166, y + 7), (14, y + 11)])
            p.paint(intersect(band, p.shrink(p.m_poly(body), 2)), (250, 200, 140, 110) if k % 2 == 0 else (120, 60, 26, 90))
        p.paint(p.m_poly([(42, 36), (70, 27), (108, 29), (136, 38), (110, 44), (60, 44)]), (255, 226, 170, 200))
        p.line([(60, 70), (66, 92), (58, 110)], 1.6, (110, 56, 24), (0, 0, 0, 0), 0)
        p.line([(124, 84), (118, 104)], 1.6, (110, 56, 24), (0, 0, 0, 0), 0)
        rock_shape(p, 40, 152, 16, (190, 130, 80))
        icons_cactus(p, 128, 46, 30)
    elif kind == 2:
        # a wooden crate
        p.rrect((12, 12, w - 12, h - 10), 6, ((220, 170, 100), (160, 110, 60)), WOOD_EDGE, 2.2, shadow=(0, 3, 3, 90))
        p.rrect((18, 18, w - 18, h - 16), 3, ((200, 150, 86), (150, 100, 56)), WOOD_EDGE, 1.2)
        p.line([(20, 22), (w - 20, h - 20)], 6, ((230, 180, 110), (170, 120, 70)), WOOD_EDGE, 1.2)
        for x, y in ((18, 18), (w - 18, 18), (18, h - 16), (w - 18, h - 16)):
            p.ellipse((x - 3, y - 3, x + 3, y + 3), ((230, 230, 230), (140, 140, 150)), OUTLINE, 0.8)
    else:
        # a fallen column
        p.rrect((12, 30, w - 24, h - 16), 10, ((246, 226, 180), (200, 170, 120)), (110, 80, 40, 255), 2.2, shadow=(0, 3, 3, 90))
        for x in range(30, int(w - 30), 18):
            p.paint(p.m_rrect((x, 34, x + 3, h - 20), 1.5), (160, 120, 70, 150))
        p.ellipse((w - 44, 26, w - 8, h - 12), ((250, 236, 200), (210, 180, 130)), (110, 80, 40, 255), 2)
        p.ellipse((w - 34, 40, w - 18, h - 26), ((220, 196, 150), (190, 160, 110)), (110, 80, 40, 255), 1)
        rock_shape(p, 30, 66, 14, (190, 150, 100))


def icons_cactus(p, x, base, hgt):
    col = ((120, 190, 90), (60, 130, 60))
    edge = (30, 70, 30, 255)
    p.rrect((x - hgt * 0.42, base - hgt * 0.6, x - hgt * 0.24, base - hgt * 0.28), hgt * 0.09, col, edge, 1.2)
    p.rrect((x - hgt * 0.42, base - hgt * 0.4, x, base - hgt * 0.28), hgt * 0.06, col, edge, 1.2)
    p.rrect((x - hgt * 0.14, base - hgt, x + hgt * 0.14, base), hgt * 0.14, col, edge, 1.4)


def rock_shape(p, x, y, s, col):
    pts = [(x - s, y + s * 0.55), (x - s * 0.85, y - s * 0.25), (x - s * 0.3, y - s * 0.8), (x + s * 0.5, y - s * 0.7),
           (x + s, y - s * 0.05), (x + s * 0.85, y + s * 0.6)]
    p.poly(pts, (shade(col, 0.3), shade(col, -0.3)), shade(col, -0.65), 2, shadow=(0, 3, 3, 90))
    p.paint(p.m_poly([(x - s * 0.75, y - s * 0.2), (x - s * 0.28, y - s * 0.68), (x + s * 0.35, y - s * 0.6),
                      (x - s * 0.2, y - s * 0.05)]), (255, 255, 255, 70))


# --- particle textures ---------------------------------------------------------------------------

def particle_soft():
    n = 128
    img = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(img)
    for k in range(n // 2, 0, -1):
        t = k / (n / 2)
        d.ellipse((n / 2 - k, n / 2 - k, n / 2 + k, n / 2 + k), fill=int(255 * (1 - t) ** 1.6))
    img = img.filter(ImageFilter.GaussianBlur(1)).resize((64, 64), Image.BOX)
    out = Image.new("RGBA", (64, 64), (255, 255, 255, 255))
    out.putalpha(img)
    return out


def white_pic(draw, n=32):
    p = Pic(n, n)
    draw(p, n)
    img = p.result()
    a = img.getchannel("A")
    out = Image.new("RGBA", img.size, (255, 255, 255, 255))
    out.putalpha(a)
    return out


def _star(p, n):
    p.glow(p.m_ellipse((n * 0.25, n * 0.25, n * 0.75, n * 0.75)), (255, 255, 255), n / 14, 110)
    p.star(n / 2, n / 2 + 1, n * 0.4, WHITE, WHITE, 0, inner=0.42, gloss=0)


def _snow(p, n):
    c = n / 2
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ex, ey = c + n * 0.44 * math.cos(a), c - n * 0.44 * math.sin(a)
        p.paint(p.m_line([(c, c), (ex, ey)], 2.0), WHITE)
        bx, by = c + n * 0.26 * math.cos(a), c - n * 0.26 * math.sin(a)
        for s in (-1, 1):
            b = a + s * math.radians(45)
            p.paint(p.m_line([(bx, by), (bx + n * 0.14 * math.cos(b), by - n * 0.14 * math.sin(b))], 1.5), WHITE)
    p.paint(p.m_ellipse((c - 3, c - 3, c + 3, c + 3)), WHITE)


def _spark(p, n):
    c = n / 2
    p.paint(p.m_poly([(c, 1), (c + 2.2, c), (c, n - 1), (c - 2.2, c)]), WHITE)
    p.paint(p.m_poly([(1, c), (c, c - 2.2), (n - 1, c), (c, c + 2.2)]), WHITE)
    p.glow(p.m_ellipse((c - 5, c - 5, c + 5, c + 5)), (255, 255, 255), 2, 255)


def _feather(p, n):
    """A curved feather lying along x through the middle, quill to the left, vane about 28 high."""
    c = n / 2
    top, bottom = [], []
    for i in range(41):
        t = i / 40
        x = n * 0.12 + t * n * 0.8
        bend = -math.sin(t * math.pi) * n * 0.05
        half = n * 0.22 * math.sin(math.pi * min(1.0, 0.1 + t * 0.95)) ** 0.6 * (0.35 + 0.65 * t ** 0.4)
        top.append((x, c + bend - half))
        bottom.append((x, c + bend + half * 0.9))
    vane = p.m_poly(top + bottom[::-1])
    for x0, side in ((0.42, -1), (0.62, 1), (0.74, -1), (0.5, 1)):
        x = n * x0
        notch = p.m_line([(x, c), (x + n * 0.07, c + side * n * 0.26)], 1.1)
        vane = subtract(vane, notch)
    p.paint(vane, (255, 255, 255, 235))
    quill = [(n * 0.02 + t * n * 0.86, c - math.sin(t * math.pi) * n * 0.05 * (t > 0.1)) for t in (i / 20 for i in range(21))]
    p.paint(p.m_line(quill, 1.6), (255, 255, 255, 255))


def _sand(p, n):
    # a grain with a crisp edge: a soft dot is lost against the sand it blows over
    p.glow(p.m_ellipse((n * 0.22, n * 0.24, n * 0.78, n * 0.76)), (255, 255, 255), n / 16, 200)
    p.paint(p.m_ellipse((n * 0.2, n * 0.22, n * 0.8, n * 0.78)), WHITE)


PICTURES = {
    "time_sign.png": lambda: colon(14, 28),
    "time_bg.png": time_bg,
    "wave_bg.png": wave_bg,
    "wave_sign.png": lambda: slash(14, 28),
    "star_bg.png": star_bg,
    "star_fade.png": star_slot,
    "game_star.png": game_star,
    "energyline_bg.png": energyline_bg,
    "energyline_fg.png": energyline_fg,
    "energy_levin.png": energy_levin,
    "energy_sign.png": lambda: slash(10, 18, ((230, 255, 255), (110, 220, 255)), (10, 50, 90, 255)),
    "energy_warning.png": energy_warning,
    "crystal_dizuo1.png": crystal_pedestal,
    "crystal_dizuo2.png": crystal_ring,
    "badge.png": badge,
    "crystalline_bg.png": crystalline_bg,
    "crystalline_fg.png": crystalline_fg,
    "crystal_shield.png": crystal_shield,
    "hurt_warning.png": hurt_warning,
    "tips_start.png": lambda: banner("Protect the Crystal!", 460, 120, ((120, 210, 255), (30, 110, 210)), 34),
    "tips_timeend.png": lambda: banner("Time's Up!", 420, 120, ((255, 140, 100), (210, 50, 40)), 44),
    "tips_last.png": lambda: banner("Final Wave!", 420, 120, ((255, 200, 90), (230, 110, 20)), 44),
    "lattice_bg.png": lattice_bg,
    "red_point.png": red_point,
    "price_tag.png": price_tag,
    "refund_tag.png": lambda: price_tag(True),
    "game_bg_fade.png": game_bg_fade,
    "game_x2.png": lambda: banner("Speed \u00d72", 300, 96, ((255, 200, 90), (230, 110, 20)), 34),
    "menuitem_list.png": lambda: hud_button(PURPLE_BTN, icons.menu_lines),
    "menuitem_list_press.png": lambda: hud_button(PURPLE_BTN, icons.menu_lines, True),
    "menuitem_pause.png": lambda: hud_button(BLUE_BTN, icons.pause),
    "menuitem_pause_press.png": lambda: hud_button(BLUE_BTN, icons.pause, True),
    "menuitem_resume.png": lambda: hud_button(GREEN_BTN, icons.play),
    "menuitem_resume_press.png": lambda: hud_button(GREEN_BTN, icons.play, True),
    "menuitem_bomb.png": lambda: hud_button(RED_BTN, lambda p, x, y, r: icons.bomb(p, x - 2, y + 2, r * 1.15)),
    "menuitem_bomb_press.png": lambda: hud_button(RED_BTN, lambda p, x, y, r: icons.bomb(p, x - 2, y + 2, r * 1.15), True),
    "bomb_num_bg.png": bomb_num_bg,
    "menuitem_wood.png": lambda: hud_button(((190, 240, 120), (70, 150, 40)), lambda p, x, y, r: icons.log(p, x, y + 3, r * 1.1)),
    "menuitem_wood_press.png": lambda: hud_button(((190, 240, 120), (70, 150, 40)),
                                                  lambda p, x, y, r: icons.log(p, x, y + 3, r * 1.1), True),
    "menuitem_ice.png": lambda: hud_button(((200, 245, 255), (50, 160, 230)), lambda p, x, y, r: icons.snowflake(p, x, y, r * 1.1)),
    "menuitem_ice_press.png": lambda: hud_button(((200, 245, 255), (50, 160, 230)),
                                                 lambda p, x, y, r: icons.snowflake(p, x, y, r * 1.1), True),
    "menuitem_fire.png": lambda: hud_button(((255, 200, 110), (230, 80, 30)), lambda p, x, y, r: icons.flame(p, x, y - 1, r * 1.1)),
    "menuitem_fire_press.png": lambda: hud_button(((255, 200, 110), (230, 80, 30)),
                                                  lambda p, x, y, r: icons.flame(p, x, y - 1, r * 1.1), True),
    "item_stop.png": item_stop,
    "defensive_selected.png": defensive_selected,
    "btn_x1.png": lambda: speed_button(1),
    "btn_x2.png": lambda: speed_button(2),
    "addhp_bg.png": addhp_bg,
    "addhp_btn.png": addhp_btn,
    "button_upgrade.png": lambda: operate_button("upgrade"),
    "button_backout.png": lambda: operate_button("backout"),
    "defensive_upgrade.png": defensive_upgrade,
    "ui_tv_focus6.png": focus_frame,
    "defensive_hp_bg.png": lambda: hp_bar(84, 12),
    "defensive_hp_fg.png": lambda: hp_bar(84, 12, ((190, 255, 120), (60, 190, 40))),
    "defensive_stop.png": defensive_stop,
    "selected_point.png": selected_point,
    "enemy_shadow.png": enemy_shadow,
    "enemy_hp_bg.png": lambda: hp_bar(52, 9),
    "enemy_hp_fg.png": lambda: hp_bar(52, 9, ((255, 140, 110), (220, 30, 30))),
    "skull.png": skull_pic,
    "minushp_sign.png": minushp_sign,
    "particle_soft.png": particle_soft,
    "particle_star.png": lambda: white_pic(_star, 64),
    "particle_snow.png": lambda: white_pic(_snow),
    "particle_spark.png": lambda: white_pic(_spark),
    "particle_feather.png": lambda: white_pic(_feather, 64),
    "particle_sand.png": lambda: white_pic(_sand, 16),
}
for _k in (1, 2, 3):
    for _g in (1, 2, 3):
        PICTURES["fraise_%d_%d.png" % (_k, _g)] = (lambda k, g: lambda: fraise(k, g))(_k, _g)


def main(out):
    for name in sorted(PICTURES):
        pic = PICTURES[name]()
        img = pic.result() if isinstance(pic, Pic) else pic
        save_png(img, os.path.join(out, name))


if __name__ == "__main__":
    main(sys.argv[1])
