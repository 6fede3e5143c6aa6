#!/usr/bin/env python3
"""Title-screen controls and the level map's nodes, bars, buttons and frames."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
from style import (BLUE_BTN, GOLD, GOLD_EDGE, GREEN_BTN, GREY_BTN, ORANGE_BTN, OUTLINE, PURPLE_BTN, RED_BTN, WOOD,
                   WOOD_EDGE, shade)  # noqa: E402
from ui import Pic, Out, TEAL_BTN, banner, button, round_icon_button, tile_button  # noqa: E402

# Face colours of a level node: set 1 (levels 1-50) and set 2 (51-100).
NODE_RIM = {1: ((120, 210, 255), (30, 110, 210)), 2: ((255, 140, 120), (190, 40, 40))}
NODE_EDGE = {1: (16, 56, 110, 255), 2: (100, 16, 16, 255)}
NODE_W, NODE_H = 84, 92


# --- title ------------------------------------------------------------------------------------

def level_set_button(label, sub, colors, pressed):
    """244 x 112, centred 124 points from the screen's side: drawn 20 points narrower than the
    picture so the button keeps clear of the screen's edge, where the side cap covers its end."""
    w, h = 244, 112
    p = Pic(w, h)
    p.paste_image(button(w - 20, h, label, colors, pressed=pressed, size=38, sub=sub, r=30).img, w / 2, h / 2)
    return p


def centre_ornament():
    p = Pic(64, 104)
    p.poly([(32, 6), (56, 52), (32, 98), (8, 52)], GOLD, GOLD_EDGE, 2.5, shadow=(0, 3, 3, 130), gloss=0.3)
    icons.gem(p, 32, 52, 18, ((255, 220, 255), (190, 60, 230)), (70, 10, 100, 255))
    return p


def side_ornament():
    """The cap at the right end of the level-set row; the left one is this picture turned round."""
    p = Pic(44, 112)
    pts = [(4, 14), (24, 8), (40, 56), (24, 104), (4, 98), (16, 56)]
    p.poly(pts, GOLD, GOLD_EDGE, 2.5, shadow=(0, 3, 3, 130), gloss=0.3)
    p.ellipse((18, 47, 36, 65), ((120, 220, 255), (30, 120, 220)), (10, 50, 110, 255), 1.5, gloss=0.4)
    return p


def slash(d=64):
    p = Pic(d, d)
    p.line([(d * 0.2, d * 0.2), (d * 0.8, d * 0.8)], 7, ((255, 120, 100), (220, 30, 30)), (90, 10, 10, 255), 2)
    return p


def telephone():
    p = Pic(40, 40)
    p.rrect((10, 4, 30, 36), 5, ((90, 90, 110), (40, 40, 56)), OUTLINE, 1.5)
    p.rrect((13, 8, 27, 28), 2, ((160, 220, 255), (70, 140, 210)), OUTLINE, 0)
    return p


def title_controls(o):
    o.png("telephone.png", telephone())
    o.png("exit1.png", round_icon_button(84, icons.door, RED_BTN, scale=0.62))
    for n, (label, sub, colors) in ((1, ("NORMAL", "Levels 1-50", GREEN_BTN)),
                                    (2, ("HARD", "Levels 51-100", RED_BTN))):
        o.png(f"intothegame1_difficulty{n}.png", level_set_button(label, sub, colors, False))
        o.png(f"intothegame2_difficulty{n}.png", level_set_button(label, sub, colors, True))
    o.png("main_sp1.png", centre_ornament())
    o.png("main_sp2.png", side_ornament())
    o.png("set_up1.png", round_icon_button(66, icons.gear, ORANGE_BTN))
    o.png("account1.png", round_icon_button(66, icons.person, BLUE_BTN, scale=0.5))
    o.png("sound_on.png", round_icon_button(64, icons.speaker, TEAL_BTN, scale=0.55))
    o.png("music_on.png", round_icon_button(64, icons.note, TEAL_BTN, scale=0.55))
    o.png("wenhao.png", round_icon_button(64, icons.question, PURPLE_BTN, scale=0.8))
    o.png("close_slash.png", slash())


# --- level nodes ---------------------------------------------------------------------------------

def node(level_set, result):
    """A level node: a round plate whose light face carries the level number above its stars."""
    p = Pic(NODE_W, NODE_H)
    cx, cy, R = NODE_W / 2, 40, 36
    locked = result == 5
    perfect = result == 4
    rim = NODE_RIM[level_set]
    edge = NODE_EDGE[level_set]
    if locked:
        rim, edge = GREY_BTN, (50, 50, 56, 255)
    if perfect:
        rim, edge = GOLD, GOLD_EDGE
    if perfect:
        p.glow(p.m_ellipse((cx - R, cy - R, cx + R, cy + R)), (255, 230, 120), 4, 220)
    if level_set == 2:
        # The hard set's plates are spiked: a ring of dark horns behind the rim.
        for k in range(10):
            a = math.radians(k * 36 + 18)
            tip = (cx + math.cos(a) * (R + 6), cy + math.sin(a) * (R + 6))
            left = (cx + math.cos(a - 0.2) * (R - 4), cy + math.sin(a - 0.2) * (R - 4))
            right = (cx + math.cos(a + 0.2) * (R - 4), cy + math.sin(a + 0.2) * (R - 4))
            p.poly([left, tip, right], ((90, 60, 80), (40, 24, 40)) if not locked else GREY_BTN, OUTLINE, 1.4)
    p.ellipse((cx - R, cy - R + 3, cx + R, cy + R + 3), shade(rim[1], -0.45), OUTLINE, 2.2, shadow=(0, 3, 2, 120))
    p.ellipse((cx - R, cy - R, cx + R, cy + R), rim, OUTLINE, 2.2, gloss=0.25)
    face = ((236, 236, 236), (190, 190, 196)) if locked else ((255, 252, 240), (232, 220, 190))
    p.ellipse((cx - 25, cy - 27, cx + 25, cy + 21), face, shade(edge, 0.1), 1.5)
    if locked:
        icons.lock(p, cx, cy + 34, 14)
    elif perfect:
        pts = [(cx - 16, 10), (cx - 12, -1), (cx - 5, 7), (cx, -3), (cx + 5, 7), (cx + 12, -1), (cx + 16, 10)]
        pts = [(x, y + 6) for x, y in pts]
        p.poly(pts, GOLD, GOLD_EDGE, 1.5, gloss=0.3)
        stars(p, cx, cy + 35, 3, 10)
    else:
        stars(p, cx, cy + 35, result, 10)
    return p


def stars(p, cx, cy, n, r):
    for i in range(3):
        x = cx + (i - 1) * r * 2.05
        y = cy - (r * 0.35 if i == 1 else 0)
        if i < n:
            p.star(x, y, r, GOLD, GOLD_EDGE, 1.5, shadow=(0, 1, 1, 110), gloss=0.35)
        else:
            p.star(x, y, r, ((130, 116, 104), (86, 74, 66)), (44, 32, 26, 255), 1.5)


# --- bars and buttons ----------------------------------------------------------------------------

def wood_bar(w, h, top_edge):
    """A plank bar with a gold trim on the side that faces the map."""
    p = Pic(w, h)
    b = (-4, -6, w + 4, h - 10) if top_edge else (-4, 10, w + 4, h + 6)
    p.rrect(b, 18, ((184, 124, 70), (150, 96, 50), (116, 70, 34)), WOOD_EDGE, 2.5,
            shadow=(0, 4 if top_edge else -4, 4, 150))
    planks = 3
    ph = (b[3] - b[1]) / planks
    for i in range(1, planks):
        y = b[1] + i * ph
        p.line([(0, y), (w, y)], 2.2, (86, 50, 22), OUTLINE, 0)
        p.line([(0, y + 2.2), (w, y + 2.2)], 1.2, (214, 160, 100, 200), OUTLINE, 0)
    r = __import__("style").rng("planks", w, h, top_edge)
    for i in range(planks):
        y0 = b[1] + i * ph
        for _ in range(5):
            x = r.uniform(10, w - 60)
            y = y0 + r.uniform(6, ph - 6)
            p.line([(x, y), (x + r.uniform(30, 70), y + r.uniform(-1.5, 1.5))], 1.0, (110, 66, 30, 160), OUTLINE, 0)
        for x in (14, w - 14):
            p.ellipse((x - 3, y0 + ph / 2 - 3, x + 3, y0 + ph / 2 + 3), ((220, 220, 230), (130, 130, 140)), OUTLINE, 1)
    trim_y = b[3] - 6 if top_edge else b[1] + 6
    p.line([(6, trim_y), (w - 6, trim_y)], 6, GOLD, GOLD_EDGE, 1.4)
    for x in range(30, w, 80):
        p.ellipse((x - 6, trim_y - 6, x + 6, trim_y + 6), ((120, 220, 255), (30, 120, 220)), (10, 50, 110, 255), 1.3,
                  gloss=0.4)
    return p


def tips_strip(w=440, h=28):
    """tips_bg.png: the strip inside the preparation pop-up that the tips run along."""
    p = Pic(w, h)
    p.rrect((1.5, 1.5, w - 1.5, h - 1.5), h / 2 - 2, (60, 44, 30, 210), (255, 210, 90, 220), 1.5)
    return p


def vine_border(w, h, outer_left, colors, leaf_colors):
    """An upright border strip; outer_left says whether the rim faces the left edge of the screen."""
    p = Pic(w, h)
    x0 = 3 if outer_left else w - 3
    x1 = w - 5 if outer_left else 5
    p.rrect((min(x0, x1) - 1, -10, max(x0, x1) + 1, h + 10), 4, colors, OUTLINE, 1.5)
    for y in range(20, h, 46):
        cx = (x0 + x1) / 2
        p.ellipse((cx - 5, y - 5, cx + 5, y + 5), leaf_colors, OUTLINE, 1.2, gloss=0.35)
    return p


def edge_strip(w, h, colors, dots):
    """A horizontal border for the bottom of the screen (the top one is this turned round)."""
    p = Pic(w, h)
    p.rrect((-10, 8, w + 10, h + 10), 6, colors, OUTLINE, 1.5, shadow=(0, -2, 2, 110))
    for x in range(18, w, 44):
        p.ellipse((x - 5, 12, x + 5, 22), dots, OUTLINE, 1.2, gloss=0.35)
    return p


def hard_ribbon():
    """map_hard.png: the second level set's name under the top bar, a skull on a dark red ribbon."""
    w, h = 170, 64
    p = Pic(w, h)
    banner(p, "", w / 2 + 6, 30, 120, 40, ((200, 60, 70), (110, 20, 40)), 20)
    p.text("HARD", (w / 2 + 18, 31), 22, GOLD, OUTLINE, 2.5)
    icons.skull(p, 44, 30, 13)
    return p


def map_controls(o):
    for s in (1, 2):
        for result in (0, 1, 2, 3, 5):
            o.png(f"difficulty{s}_an{result}.png", node(s, result))
    o.png("an4.png", node(1, 4))
    o.png("top_bg.png", wood_bar(540, 130, True))
    o.png("bottom_frame.png", wood_bar(540, 120, False))
    for name, label, colors, icon, size in (("strengthen_icon", "Upgrade", BLUE_BTN, icons.hammer, (120, 100)),
                                            ("mall_icon", "Shop", ORANGE_BTN, icons.cart, (132, 110)),
                                            ("card_icon", "Cards", PURPLE_BTN, icons.cards, (120, 100))):
        o.png(f"{name}1.png", tile_button(*size, label, colors, icon))
        o.png(f"{name}2.png", tile_button(*size, label, colors, icon, pressed=True))
    o.png("preferential.png", tile_button(120, 110, "Offer", RED_BTN, icons.gift))
    o.png("deblocking.png", tile_button(120, 110, "Unlock", GREEN_BTN, icons.lock))
    o.png("foreverprop.png", tile_button(120, 110, "Boosts", TEAL_BTN, icons.chest))
    o.png("tips_bg.png", tips_strip())
    o.png("home_button.png", round_icon_button(76, icons.home, BLUE_BTN, scale=0.62))
    green = ((150, 220, 90), (60, 140, 40))
    o.png("bk2.png", edge_strip(540, 28, WOOD, green))
    o.png("bk3.png", vine_border(20, 960, False, WOOD, green))
    red = ((255, 150, 120), (200, 50, 40))
    dark = ((110, 70, 110), (60, 30, 70))
    o.png("difficulty2_buttom.png", edge_strip(540, 28, dark, red))
    o.png("map_hard.png", hard_ribbon())
    o.png("difficulty2_left.png", vine_border(20, 960, True, dark, red))


def main(out):
    o = Out(out)
    title_controls(o)
    map_controls(o)


if __name__ == "__main__":
    main(sys.argv[1])
