#!/usr/bin/env python3
"""The shop, the card draw and the single-item purchase pop-up."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
from style import (BLUE_BTN, GOLD, GOLD_EDGE, GREEN_BTN, ORANGE_BTN, OUTLINE, PURPLE_BTN, intersect,
                   shade)  # noqa: E402
from ui import (Pic, INK, INK_SOFT, Out, banner, button, cream_panel, fit_size, outline_rrect, paragraph, rays, text_pic,
                touch_overlay, well)  # noqa: E402


# --- shop ----------------------------------------------------------------------------------

def shop_panel():
    """shop_bg.png: 520 x 720; offsets from the centre map to (260 + x, 360 - y)."""
    w, h = 520, 720
    p = Pic(w, h)
    cream_panel(p, (4, 20, w - 4, h - 4), 30)
    banner(p, "Shop", w / 2, 34, 220, 52, ((255, 170, 70), (220, 90, 20)), 30)
    x, y = 260 + 60, 360 - 283
    well(p, (x - 24, y - 20, x + 160, y + 20), 16)
    return p


def shop_frame():
    w, h = 140, 180
    p = Pic(w, h)
    p.rrect((3, 3, w - 3, h - 3), 18, ((255, 252, 240), (236, 216, 178)), (150, 100, 56, 255), 2,
            shadow=(0, 3, 2, 110))
    p.rrect((8, 27, w - 8, 55), 10, ((140, 200, 255), (50, 120, 210)), (20, 56, 110, 255), 1.2)
    cy = h / 2 + 13
    p.ellipse((w / 2 - 50, cy - 46, w / 2 + 50, cy + 46), ((226, 242, 255), (170, 206, 240)), (80, 120, 170, 255),
              1.5)
    p.paint(p.m_ellipse((w / 2 - 38, cy - 42, w / 2 + 38, cy - 12)), (255, 255, 255, 90))
    return p


def price_bar():
    w, h = 130, 32
    p = Pic(w, h)
    p.rrect((3, 2, w - 3, h - 3), 13, ((120, 78, 46), (86, 52, 28)), (50, 28, 12, 255), 2, shadow=(0, 2, 1, 100))
    p.paint(p.m_rrect((8, 4, w - 8, 10), 4), (255, 255, 255, 40))
    return p


# --- card draw ------------------------------------------------------------------------------

def card_back(p, cx, cy, w, h, rot=0.0, gold=False):
    c = Pic(int(w) + 16, int(h) + 16, p.ss)
    face = GOLD if gold else ((150, 110, 230), (80, 50, 170))
    edge = GOLD_EDGE if gold else (40, 20, 90, 255)
    c.rrect((8, 8, w + 8, h + 8), w * 0.14, ((255, 250, 235), (230, 210, 170)), OUTLINE, 2, shadow=(0, 2, 2, 110))
    c.rrect((14, 14, w + 2, h + 2), w * 0.1, face, edge, 1.5, gloss=0.25)
    c.star(w / 2 + 8, h / 2 + 8, w * 0.26, ((255, 255, 255), (255, 236, 170)), GOLD_EDGE, 1.8, gloss=0.3)
    im = c.img.rotate(-rot, resample=3, expand=True) if rot else c.img
    p.paste_image(im, cx, cy)


def draw_card(kind):
    w, h = 200, 290
    p = Pic(w, h)
    colors = ((255, 244, 214), (236, 204, 150))
    p.rrect((4, 4, w - 4, h - 6), 24, ((170, 108, 56), (110, 64, 30)), OUTLINE, 2.5, shadow=(0, 4, 4, 130))
    p.rrect((12, 12, w - 12, h - 14), 18, colors, (150, 100, 60, 255), 1.5)
    p.glow(p.m_ellipse((40, 50, 160, 190)), (255, 240, 160), 14, 160)
    if kind == 1:
        card_back(p, w / 2, 118, 92, 128, 0)
        title, sub = "Single", "One card"
    else:
        for dx, rot in ((-34, -16), (34, 16), (-17, -8), (17, 8)):
            card_back(p, w / 2 + dx, 122, 80, 112, rot)
        card_back(p, w / 2, 116, 84, 118, 0, gold=True)
        title, sub = "Sheet of 9", "A rare card inside!"
    p.text(title, (w / 2, 220), fit_size(title, 26, w - 30, stroke=2.5), ((255, 255, 255), (255, 230, 160)),
           (100, 50, 16, 255), 2.5)
    p.text(sub, (w / 2, 250), fit_size(sub, 14, w - 30), INK_SOFT, OUTLINE, 0, shadow=None)
    return p


def coin_icon(p, x, y, r):
    icons.coin(p, x, y, r)


def draw_button(count, price, colors):
    return button(200, 84, f"Draw \u00d7{count}", colors, icon=coin_icon, icon_r=15, size=26, sub=f"{price} gold")


def prize_frame(rare):
    w, h = 150, 186
    p = Pic(w, h)
    if rare:
        rim, edge, face = GOLD, GOLD_EDGE, ((255, 250, 220), (255, 226, 140))
    else:
        rim, edge, face = ((150, 110, 230), (80, 50, 170)), (40, 20, 90, 255), ((255, 252, 240), (232, 222, 250))
    p.rrect((4, 4, w - 4, h - 6), 22, rim, edge, 2.5, shadow=(0, 4, 4, 130), gloss=0.2)
    p.rrect((13, 13, w - 13, h - 15), 14, face, shade(edge, 0.2), 1.5)
    outline_rrect(p, (19, 19, w - 19, h - 21), 10, 1.2, shade(edge, 0.45))
    # A burst of light behind the prize, and a band at the foot where its count stands.
    cx, cy = w / 2, h / 2 - 2
    glow = (255, 236, 150, 110) if rare else (190, 170, 255, 90)
    for k in range(12):
        a = math.radians(k * 30)
        pts = [(cx, cy), (cx + math.cos(a - 0.12) * 62, cy + math.sin(a - 0.12) * 62),
               (cx + math.cos(a + 0.12) * 62, cy + math.sin(a + 0.12) * 62)]
        p.paint(intersect(p.m_poly(pts), p.m_rrect((20, 20, w - 20, h - 22), 10)), glow)
    p.ellipse((cx - 40, cy - 40, cx + 40, cy + 40), (255, 255, 255, 220), shade(edge, 0.45), 1.2)
    p.rrect((24, h - 52, w - 24, h - 26), 10, rim, edge, 1.5, gloss=0.25)
    corners = ((26, 26), (w - 26, 26))
    for x, y in corners:
        if rare:
            p.star(x, y, 8, ((255, 255, 255), (255, 220, 90)), GOLD_EDGE, 1.2)
        else:
            p.ellipse((x - 4, y - 4, x + 4, y + 4), rim, edge, 1.0)
    return p


def price_text(text):
    return text_pic(90, 32, text, 24, ((255, 250, 200), (255, 200, 40)), (100, 48, 6, 255), 2.2)


def card_titles(o):
    o.png("ten_title.png", ribbon_pic("Your 9 Cards", PURPLE_BTN))
    o.png("one_title.png", ribbon_pic("Your Card", PURPLE_BTN))


def ribbon_pic(text, colors, w=340, h=76):
    p = Pic(w, h)
    banner(p, text, w / 2, h / 2 - 4, w - 60, 54, colors, 30, text_fill=((255, 255, 255), (255, 236, 170)))
    return p


def money_bg():
    w, h = 200, 44
    p = Pic(w, h)
    well(p, (3, 3, w - 3, h - 3), 18)
    return p


# --- purchase pop-up ----------------------------------------------------------------------------

CONTENTS = {
    1: "Battery: start the battle with 200 more energy.",
    2: "Shield: your crystal starts the battle with 100 more hit points.",
    3: "Energy+: your energy can rise 200 higher for one battle.",
    4: "Time+: one more minute on the battle clock.",
    # The bundles say what they hold and what they cost; the line under them says what the good does.
    5: "Five bombs in one bundle, yours for free.",
    6: "Crystal chips are needed to raise the grade of your crystal.",
    7: "Energy chips are needed to raise the grade of your energy supply.",
    8: "40 stamina in one bundle, yours for free.",
    9: "One revival stone, yours for free.",
}


def pop_panel():
    w, h = 500, 600
    p = Pic(w, h)
    cream_panel(p, (6, 6, w - 6, h - 6), 32)
    outline_rrect(p, (22, 22, w - 22, h - 22), 22, 1.5, (200, 150, 100, 120))
    return p


# The purchase pop-up shows its panel at 0.82, 410 points wide with its inner rim 18 in from each
# side; the text well and its text stay inside that rim.
def content_pic(text):
    w, h = 320, 96
    p = Pic(w, h)
    paragraph(p, text, (8, 6, w - 8, h - 6), 19, INK)
    return p


def mcontent_bg():
    w, h = 340, 112
    p = Pic(w, h)
    well(p, (3, 3, w - 3, h - 3), 18, ((255, 250, 236), (246, 232, 204)), (200, 160, 110, 255), depth=14)
    return p


def mprop_bg():
    d = 136
    p = Pic(d, d)
    p.ellipse((4, 4, d - 4, d - 4), ((170, 108, 56), (110, 64, 30)), OUTLINE, 2.2, shadow=(0, 3, 3, 120))
    p.ellipse((12, 12, d - 12, d - 12), ((226, 242, 255), (160, 200, 240)), (80, 120, 170, 255), 1.5)
    p.glow(p.m_ellipse((30, 30, d - 30, d - 30)), (255, 255, 255), 8, 160)
    return p


def small_text(text, w, h, size):
    p = Pic(w, h)
    p.text(text, (2, h / 2), fit_size(text, size, w - 4), INK, OUTLINE, 0, shadow=None, anchor="lm")
    return p


def main(out):
    o = Out(out)
    o.png("shop_bg.png", shop_panel())
    o.png("shop_frame.png", shop_frame())
    o.png("bg_prop.png", touch_overlay(140, 180, 18, False, 100))
    o.png("bg_prop_down.png", touch_overlay(140, 180, 18, True, 100))
    o.png("price_bar.png", price_bar())
    o.png("price_free.png", price_text("FREE"))

    o.png("title_name2.png", text_pic(240, 48, "Card Draw", 32, ((255, 255, 255), (255, 236, 170)),
                                      (110, 50, 10, 255), 3))
    o.png("money_bg.png", money_bg())
    o.png("m_one_bg.png", draw_card(1))
    o.png("m_ten_bg.png", draw_card(9))
    o.png("one_button.png", draw_button(1, 1000, ORANGE_BTN))
    o.png("ten_button.png", draw_button(9, 8100, PURPLE_BTN))
    o.png("yes2.png", button(170, 78, "Take", GREEN_BTN, icon=icons.check, size=28))
    # The again button and its price stand side by side at -20 and -130: the button ends 78 points
    # left of its centre and the price frame 48 right of its own, so the price stays clear of it.
    o.png("again.png", button(120, 78, "Again", BLUE_BTN, size=26))
    o.png("100.png", price_text("1000"))
    o.png("888.png", price_text("8100"))
    ap = Pic(96, 44)
    well(ap, (3, 3, 93, 41), 18)
    o.png("again_price_bg.png", ap)
    card_titles(o)
    o.png("frame1.png", prize_frame(False))
    o.png("frame2.png", prize_frame(True))
    o.png("turn1.png", rays(260, 12, (255, 236, 140), 220))
    o.png("turn2.png", rays(240, 9, (255, 255, 220), 170, spread=0.3))

    o.png("shop_pop_bg.png", pop_panel())
    o.png("buy1.png", button(200, 82, "BUY", GREEN_BTN, icon=icons.cart, size=32))
    o.png("mprop_bg.png", mprop_bg())
    o.png("mcontent_bg.png", mcontent_bg())
    o.png("have.png", small_text("Owned", 60, 24, 16))
    o.png("jian.png", small_text("pcs", 40, 24, 16))
    for kind, text in CONTENTS.items():
        o.png(f"content{kind}.png", content_pic(text))


if __name__ == "__main__":
    main(sys.argv[1])
