#!/usr/bin/env python3
"""Result screen, pause list and tutorial overlay pictures."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
from style import (BLUE_BTN, FONT_BOLD, GOLD, GOLD_EDGE, GREEN_BTN, ORANGE_BTN, OUTLINE, PURPLE_BTN,
                   WHITE, shade)  # noqa: E402
from ui import (Pic, INK, INK_SOFT, Out, banner, button, close_button, cream_panel, fit_size, outline_rrect, rays,
                tile_button, times_sign, well)  # noqa: E402


# --- won / lost buttons and panels ------------------------------------------------------------

def end_buttons(o):
    o.png("end_back.png", tile_button(150, 100, "Map", BLUE_BTN, icons.home))
    o.png("end_restart.png", tile_button(150, 100, "Retry", ORANGE_BTN, icons.restart))
    o.png("end_next.png", tile_button(150, 100, "Next", GREEN_BTN, icons.play))
    o.png("close_button.png", close_button(96))


OFFERS = {
    # name: (icon, title, line, button label, button colours)
    "revive": (icons.revival, "Revive", "Use a stone and fight on", "Revive", GREEN_BTN),
    "shop": (icons.cart, "Shop", "Bombs, boosts and more", "Shop", ORANGE_BTN),
    "strengen": (icons.hammer, "Upgrade", "A stronger crystal", "Upgrade", BLUE_BTN),
}


def offer_panel(kind):
    icon, title, line, _, colors = OFFERS[kind]
    w, h = 520, 130
    p = Pic(w, h)
    cream_panel(p, (4, 4, w - 4, h - 6), 22)
    p.ellipse((22, 22, 104, 104), ((255, 255, 255), shade(colors[0], 0.2)), (120, 80, 40, 255), 2,
              shadow=(0, 2, 2, 90))
    icon(p, 63, 63, 28)
    p.text(title, (118, 48), 26, ((255, 255, 255), (255, 232, 170)), (110, 60, 20, 255), 2.5, anchor="lm")
    p.text(line, (118, 88), fit_size(line, 16, 230), INK_SOFT, OUTLINE, 0, shadow=None, anchor="lm")
    if kind == "revive":
        well(p, (234, 30, 322, 66), 14)
        icons.revival(p, 251, 48, 10)
        times_sign(p, 268, 48, 5, ((255, 255, 255), (255, 226, 150)))
    return p


def offer_button(kind):
    _, _, _, label, colors = OFFERS[kind]
    return button(150, 78, label, colors, size=26)


# --- stars, titles, light ----------------------------------------------------------------------

def star_socket(d=120):
    p = Pic(d, d)
    p.star(d / 2, d / 2 + 2, d * 0.46, ((110, 90, 80), (64, 50, 44)), (40, 28, 22, 255), 3, inner=0.5,
           shadow=(0, 2, 3, 120), gloss=0)
    p.star(d / 2, d / 2 + 4, d * 0.34, ((60, 46, 40), (90, 72, 62)), (40, 28, 22, 255), 0, inner=0.5, gloss=0)
    return p


def big_star(d=110):
    p = Pic(d, d)
    p.glow(p.m_ellipse((d * 0.15, d * 0.15, d * 0.85, d * 0.85)), (255, 240, 150), d * 0.08, 160)
    p.star(d / 2, d / 2 + 2, d * 0.44, ((255, 246, 160), (255, 190, 30), (230, 130, 10)), GOLD_EDGE, 3, inner=0.5,
           shadow=(0, 2, 2, 120), gloss=0.4)
    return p


def title(text, colors, text_fill, crown=False, broken=False):
    w, h = 460, 130
    p = Pic(w, h)
    banner(p, "", w / 2, 84, 360, 60, colors, 10)
    p.text(text, (w / 2, 82), fit_size(text, 52, 330, FONT_BOLD, 4), text_fill, OUTLINE, 4.5,
           shadow=(0, 3, 2, 160))
    if crown:
        pts = [(190, 46), (200, 14), (218, 34), (230, 6), (242, 34), (260, 14), (270, 46)]
        p.poly(pts, GOLD, GOLD_EDGE, 2.2, shadow=(0, 2, 2, 110), gloss=0.3)
        for x, y in ((200, 14), (230, 6), (260, 14)):
            p.ellipse((x - 5, y - 5, x + 5, y + 5), ((255, 150, 160), (220, 30, 60)), OUTLINE, 1.2)
    if broken:
        for x in (120, 340):
            p.line([(x - 8, 52), (x + 2, 70), (x - 4, 86), (x + 6, 110)], 2.5, (40, 40, 50), OUTLINE, 0)
    return p


def perfect_medal(d=130):
    p = Pic(d, d)
    c = d / 2
    p.glow(p.m_ellipse((10, 10, d - 10, d - 10)), (255, 230, 120), 10, 200)
    for side in (-1, 1):
        for i in range(6):
            a = math.radians(110 + i * 24) if side < 0 else math.radians(70 - i * 24)
            x, y = c + 50 * math.cos(a), c + 50 * math.sin(a)
            icons.leaf(p, x, y, 9, math.degrees(a) + (90 if side > 0 else -90))
    p.ellipse((c - 40, c - 40, c + 40, c + 40), GOLD, GOLD_EDGE, 2.5, shadow=(0, 2, 2, 120), gloss=0.3)
    p.ellipse((c - 31, c - 31, c + 31, c + 31), ((255, 120, 90), (200, 40, 36)), (120, 20, 10, 255), 1.5)
    p.star(c, c - 6, 16, ((255, 255, 220), (255, 210, 80)), GOLD_EDGE, 1.5, gloss=0.3)
    p.text("PERFECT", (c, c + 20), 11, WHITE, OUTLINE, 1.6)
    return p


# The task rows' middles above the panel's bottom edge; the lowest clears the panel's rim.
TASK_ROWS = (160, 106, 52)


def reward_panel():
    w, h = 460, 340
    p = Pic(w, h)
    cream_panel(p, (4, 16, w - 4, h - 6), 24)
    banner(p, "Rewards", w / 2, 24, 200, 40, ((255, 150, 80), (210, 70, 30)), 22)
    well(p, (30, h - 300, w - 30, h - 234), 16)
    p.line([(40, h - 214), (w - 40, h - 214)], 2, (200, 160, 110), OUTLINE, 0)
    p.text("Tasks", (w / 2, h - 198), 15, INK_SOFT, OUTLINE, 0, shadow=None)
    for y in TASK_ROWS:
        iy = h - y
        p.rrect((24, iy - 20, w - 24, iy + 20), 12, ((255, 250, 232), (244, 226, 190)), (190, 150, 100, 255), 1.5)
        p.star(42, iy, 10, GOLD, GOLD_EDGE, 1.4)
    return p


def full_hp_stamp():
    """manxue.png: 124 x 60, set at the right end of the reward panel's third task row, turned a
    little at scale 0.8, clear of the row's star, its text and its check mark."""
    w, h = 124, 60
    p = Pic(w, h)
    box = (8, 8, 116, 52)
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    red = (210, 40, 40, 225)
    p.rrect(box, 9, (255, 244, 236, 170), red, 2.6)
    outline_rrect(p, (box[0] + 4, box[1] + 4, box[2] - 4, box[3] - 4), 6, 1.2, red)
    label = "FULL HP"
    p.text(label, (cx, cy + 1), fit_size(label, 24, box[2] - box[0] - 18), ((240, 60, 50), (190, 20, 20)), WHITE, 0,
           shadow=None)
    return p


def task_slash():
    p = Pic(18, 28)
    p.line([(13, 4), (5, 24)], 3.5, ((255, 255, 255), (240, 220, 180)), (90, 50, 20, 255), 1.5)
    return p


# --- pause list --------------------------------------------------------------------------------

def pause_panel():
    w, h = 470, 550
    p = Pic(w, h)
    cream_panel(p, (6, 34, w - 6, h - 6), 28)
    banner(p, "Paused", w / 2, 44, 240, 54, ((120, 200, 255), (30, 100, 200)), 30, text_fill=WHITE)
    p.text("Level tasks", (w / 2, 124), 18, INK, OUTLINE, 0, shadow=None)
    for y in (348, 275, 208):
        iy = h - y
        p.rrect((46, iy - 28, w - 30, iy + 28), 16, ((255, 250, 232), (244, 226, 190)), (190, 150, 100, 255), 1.5)
        p.star(100, iy, 12, GOLD, GOLD_EDGE, 1.5)
    p.line([(50, h - 150), (w - 50, h - 150)], 2, (200, 160, 110), OUTLINE, 0)
    return p


def pause_buttons(o):
    o.png("list_contine.png", tile_button(120, 100, "Resume", GREEN_BTN, icons.play))
    o.png("list_restart.png", tile_button(120, 100, "Retry", ORANGE_BTN, icons.restart))
    o.png("list_out.png", tile_button(120, 100, "Map", BLUE_BTN, icons.home))


# --- tutorial ----------------------------------------------------------------------------------

def guide_circle(d=100):
    p = Pic(d, d)
    c = d / 2
    ring = p.m_ellipse((c - 47, c - 47, c + 47, c + 47))
    hole = p.m_ellipse((c - 38, c - 38, c + 38, c + 38))
    from style import subtract
    m = subtract(ring, hole)
    p.glow(m, (255, 240, 120), 3, 220)
    p.paint(m, ((255, 250, 190), (255, 190, 40)))
    p.paint(subtract(p.m_ellipse((c - 45, c - 45, c + 45, c + 45)), p.m_ellipse((c - 40, c - 40, c + 40, c + 40))),
            (255, 255, 255, 150))
    return p


def guide_square(w=192, h=62):
    p = Pic(w, h)
    from style import subtract
    m = subtract(p.m_rrect((0, 0, w, h), 10), p.m_rrect((5, 5, w - 5, h - 5), 7))
    p.glow(m, (255, 240, 120), 2, 220)
    p.paint(m, ((255, 250, 190), (255, 190, 40)))
    for x0, sx in ((0, 1), (w, -1)):
        for y0, sy in ((0, 1), (h, -1)):
            p.line([(x0 + sx * 2, y0 + sy * 16), (x0 + sx * 2, y0 + sy * 2), (x0 + sx * 16, y0 + sy * 2)], 4,
                   (255, 255, 255), GOLD_EDGE, 1)
    return p


def guide_finger(w=80, h=92):
    """A pointing hand whose fingertip is at the top left, so it can sit below-right of its target."""
    p = Pic(w, h)
    skin = ((255, 226, 196), (240, 180, 140))
    edge = (110, 60, 30, 255)
    # the hand is drawn pointing up, then tilted by laying the points out on a slant
    ang = math.radians(-28)

    def rot(x, y):
        cx, cy = 40, 56
        dx, dy = x - cx, y - cy
        return (cx + dx * math.cos(ang) - dy * math.sin(ang) + 8, cy + dx * math.sin(ang) + dy * math.cos(ang) + 4)

    palm = [rot(x, y) for x, y in ((22, 44), (58, 42), (62, 52), (60, 76), (50, 88), (30, 88), (20, 74), (14, 56))]
    m = p.m_poly(palm)
    from style import union
    m = union(m, p.m_line([rot(36.5, 10), rot(36.5, 44)], 13))
    for fx in (46, 54):
        m = union(m, p.m_line([rot(fx, 44), rot(fx, 52)], 10))
    m = union(m, p.m_line([rot(20, 60), rot(12, 50)], 10))
    p.shape(m, skin, edge, 2.2, shadow=(1, 3, 2, 110), gloss=0.15)
    for fx in (46, 54):
        p.line([rot(fx - 4, 48), rot(fx - 4, 56)], 1, (200, 140, 100), edge, 0)
    return p


def guide_tips(w=600, h=120):
    p = Pic(w, h)
    p.rrect((4, 4, w - 4, h - 8), 22, ((40, 52, 80), (18, 24, 44)), (255, 210, 90, 255), 3, shadow=(0, 4, 4, 140))
    outline_rrect(p, (10, 10, w - 10, h - 14), 17, 1.2, (255, 240, 190, 90))
    return p


def guide_tips2(w=330, h=130):
    """The panel under the top-bar tips; the arrow that points up is its own picture, placed apart."""
    p = Pic(w, h)
    p.rrect((4, 4, w - 4, h - 8), 20, ((40, 52, 80), (18, 24, 44)), (255, 210, 90, 255), 3, shadow=(0, 4, 4, 140))
    outline_rrect(p, (10, 10, w - 10, h - 14), 15, 1.2, (255, 240, 190, 90))
    return p


def guide_arrow(w=60, h=84):
    p = Pic(w, h)
    pts = [(30, 4), (56, 36), (40, 36), (40, 78), (20, 78), (20, 36), (4, 36)]
    p.glow(p.m_poly(pts), (255, 240, 120), 3, 200)
    p.poly(pts, ((255, 250, 170), (255, 170, 20)), GOLD_EDGE, 2.5, gloss=0.3)
    return p


def main(out):
    o = Out(out)
    end_buttons(o)
    for kind in OFFERS:
        o.png(f"gameover_{kind}_bg.png", offer_panel(kind))
        o.png(f"gameover_{kind}_btn.png", offer_button(kind))
    o.png("end_star_bg.png", star_socket())
    o.png("end_star.png", big_star())
    o.png("end_fail_title.png", title("DEFEAT", ((170, 170, 190), (90, 90, 110)), ((230, 236, 255), (150, 170, 210)),
                                      broken=True))
    o.png("end_win_title.png", title("VICTORY!", ((255, 120, 90), (196, 40, 36)), ((255, 250, 200), (255, 190, 40))))
    o.png("end_win_perfect_title.png", title("PERFECT!", PURPLE_BTN, ((255, 255, 230), (255, 200, 60)), crown=True))
    o.png("end_win_light.png", rays(540, 16, (255, 240, 170), 235))
    o.png("end_win_get_bg.png", reward_panel())
    o.png("wanshengguanghuan.png", perfect_medal())
    o.png("manxue.png", full_hp_stamp())
    o.png("task_xiexian.png", task_slash())
    o.png("list_bg.png", pause_panel())
    pause_buttons(o)
    o.png("guide_circle.png", guide_circle())
    o.png("guide_square.png", guide_square())
    o.png("guide_finger.png", guide_finger())
    o.png("guide_tipsbg.png", guide_tips())
    o.png("guide_tipsbg2.png", guide_tips2())
    o.png("guide_arrow.png", guide_arrow())


if __name__ == "__main__":
    main(sys.argv[1])
