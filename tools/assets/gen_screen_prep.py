#!/usr/bin/env python3
"""The pre-level preparation pop-up and the strengthen screen.

Both panels carry the fixed captions, icons and wells that the screens place their numbers on,
at the offsets the screens use (the screen code places by the panel's centre).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
from style import (BLUE_BTN, GOLD, GOLD_EDGE, GREEN_BTN, ICE_EDGE, ORANGE_BTN, OUTLINE, RED_BTN, WHITE,
                   shade)  # noqa: E402
from ui import (Pic, GREEN_EDGE, GREEN_TEXT, INK, INK_SOFT, Out, banner, button, cream_panel, fit_size, outline_rrect,
                paragraph, text_pic, touch_overlay, well)  # noqa: E402

NAMES = {
    "namebattery.png": "Battery",
    "namehp.png": "Shield",
    "nameenergy.png": "Energy+",
    "nametime.png": "Time+",
    "namebomb.png": "Bombs",
    "resurrection.png": "Revival Stone",
    "namephysical.png": "Stamina",
    "namechip1.png": "Crystal Chip",
    "namechip2.png": "Energy Chip",
}


# Every name is drawn at one size, so the shop's cells and the purchase pop-up do not jump between
# large and small names: the size at which the longest fits its picture. The preparation slots show
# a name at scale 0.62 with a stock badge 42 points right of its centre; their four names stay
# within 112 points at this size and so end before the badge.
NAME_W = 200
SLOT_NAMES = ("namebattery.png", "namehp.png", "nameenergy.png", "nametime.png")
NAME_SIZE = min([fit_size(text, 28, NAME_W - 8, stroke=3) for text in NAMES.values()]
                + [fit_size(NAMES[name], 28, 112, stroke=3) for name in SLOT_NAMES])


def name_pic(text):
    return text_pic(NAME_W, 42, text, NAME_SIZE, ((255, 255, 255), (255, 234, 170)), (100, 50, 16, 255), 3)


# --- preparation pop-up --------------------------------------------------------------------------

def card_panel():
    """bg_card.png: 500 x 700 with the title ribbon, shared by the preparation pop-up and the card
    draw. Its one well lies exactly under the card draw's gold frame ("money_bg.png" at the centre
    + (-105, 215), its coin at -171), where the pop-up shows its stamina; offsets map to
    (250 + x, 350 - y)."""
    w, h = 500, 700
    p = Pic(w, h)
    cream_panel(p, (6, 24, w - 6, h - 6), 30)
    banner(p, "", w / 2, 56, 300, 58, ((255, 130, 90), (200, 50, 36)), 10)
    x0, y = 250 - 205, 350 - 215
    well(p, (x0 + 3, y - 19, x0 + 197, y + 19), 18)
    icons.stamina(p, 250 - 171, y, 14)
    return p


def prompt_panel():
    """bg_prompt.png: 440 x 320 at the pop-up's centre + (0, 17); offsets map to (220 + x, 177 - y)."""
    w, h = 440, 320
    p = Pic(w, h)
    p.rrect((2, 2, w - 2, h - 2), 20, ((250, 234, 200), (238, 214, 170)), (170, 120, 70, 255), 2)
    outline_rrect(p, (7, 7, w - 7, h - 7), 16, 1.2, (255, 255, 255, 120))

    def at(x, y):
        return 220 + x, 177 - y

    hx, hy = at(-48, 152)
    p.text("Advised", (hx, hy), 13, INK_SOFT, OUTLINE, 0, shadow=None)
    p.text("Yours", (at(60, 0)[0], hy), 13, INK_SOFT, OUTLINE, 0, shadow=None)
    for y, icon, label in ((127, icons.gem, "Crystal"), (91, icons.bolt, "Energy")):
        _, iy = at(0, y)
        p.rrect((14, iy - 15, 300, iy + 15), 12, ((255, 250, 236), (246, 232, 204)), (200, 160, 110, 255), 1.2)
        icon(p, 34, iy, 11)
        p.text(label, (52, iy + 1), 15, INK, OUTLINE, 0, shadow=None, anchor="lm")
        p.ellipse((at(-48, 0)[0] - 15, iy - 15, at(-48, 0)[0] + 15, iy + 15), ((90, 150, 210), (40, 90, 160)),
                  (20, 50, 100, 255), 1.2)
        p.text("Lv", (at(40, 0)[0], iy + 1), 15, INK_SOFT, OUTLINE, 0, shadow=None, anchor="rm")
    p.line([(20, at(0, 68)[1]), (w - 20, at(0, 68)[1])], 2, (210, 170, 120), OUTLINE, 0)
    p.text("Boosts for this battle", (w / 2, at(0, 68)[1] + 14), 13, INK_SOFT, OUTLINE, 0, shadow=None)
    return p


def slot():
    """ingame_se_sp.png: a prop slot with a name band, a round well for the prop and a price band."""
    w, h = 112, 152
    p = Pic(w, h)
    p.rrect((3, 3, w - 3, h - 3), 16, ((255, 252, 240), (236, 220, 186)), (150, 100, 56, 255), 2,
            shadow=(0, 2, 2, 100))
    p.rrect((8, 8, w - 8, 30), 9, ((255, 170, 90), (220, 100, 40)), (120, 50, 16, 255), 1.2)
    p.ellipse((w / 2 - 38, 40, w / 2 + 38, 116), ((210, 236, 255), (150, 196, 236)), (70, 110, 160, 255), 1.5)
    p.paint(p.m_ellipse((w / 2 - 30, 44, w / 2 + 30, 70)), (255, 255, 255, 90))
    well(p, (12, 126, w - 12, 146), 9)
    return p


def add_button(pressed):
    """str_add.png: a round green "+" inside a 64-point touch area."""
    d = 64
    p = Pic(d, d)
    c = d / 2
    off = 1.5 if pressed else 0
    top, bottom = GREEN_BTN
    if pressed:
        top, bottom = shade(top, -0.2), shade(bottom, -0.2)
    p.ellipse((c - 21, c - 19, c + 21, c + 23), shade(bottom, -0.45), OUTLINE, 2, shadow=(0, 2, 2, 110))
    p.ellipse((c - 21, c - 22 + off, c + 21, c + 20 + off), (top, bottom), OUTLINE, 2,
              gloss=0.15 if pressed else 0.35)
    icons.plus(p, c, c - 1 + off, 14)
    return p


def infinity():
    w, h = 48, 32
    p = Pic(w, h)
    p.text("\u221e", (w / 2, h / 2 - 1), 34, ((255, 255, 255), (160, 255, 140)), GREEN_EDGE, 2.5)
    return p


def prep_pictures(o):
    o.png("bg_card.png", card_panel())
    o.png("title_name1.png", level_title())
    o.png("bg_prompt.png", prompt_panel())
    o.png("str.png", button(200, 84, "UPGRADE", BLUE_BTN, icon=icons.hammer, size=28))
    o.png("infinite_physical.png", infinity())
    o.png("str_add.png", add_button(False))
    o.png("str_add_down.png", add_button(True))
    o.png("ingame_se_sp.png", slot())
    o.png("moreprop.png", button(150, 72, "More", ORANGE_BTN, icon=icons.cart, size=24))
    o.png("yes1.png", button(220, 84, "START", GREEN_BTN, icon=icons.play, size=34))
    o.png("sp.png", touch_overlay(112, 152, 16, False, 90))
    o.png("spdown.png", touch_overlay(112, 152, 16, True, 90))
    for name, text in NAMES.items():
        o.png(name, name_pic(text))


def level_title():
    """title_name1.png: "Level" set right, so the level number drawn just right of it reads on."""
    w, h = 110, 46
    p = Pic(w, h)
    p.text("Level", (w - 22, h / 2), fit_size("Level", 30, w - 26, stroke=3), ((255, 255, 255), (255, 236, 170)),
           (110, 50, 10, 255), 3, anchor="rm")
    return p


# --- strengthen ------------------------------------------------------------------------------

TAB_ROOM = 30      # where the board's art starts in bg_strengthen.png
INNER_LEFT = 44    # where the wells inside it start

def strengthen_panel():
    """bg_strengthen.png: 480 x 680 at the centre + (20, 0); offsets from the screen centre map to
    (240 + x - 20, 340 - y). The tabs at x = -200 reach 75 points into the picture and the one not
    chosen lies under it, so the board starts TAB_ROOM points in and leaves that tab's label clear."""
    w, h = 480, 680
    p = Pic(w, h)
    cream_panel(p, (TAB_ROOM, 20, w - 4, h - 4), 30)
    banner(p, "Upgrade", (TAB_ROOM + w - 4) / 2, 36, 220, 50, ((120, 200, 255), (30, 100, 200)), 28, text_fill=WHITE)

    def at(x, y):
        return 220 + x, 340 - y

    # portrait of the object, with its grade plate
    x0, y0 = at(-142, 262)
    x1, y1 = at(-18, 108)
    p.rrect((x0, y0, x1, y1), 18, ((90, 150, 210), (36, 80, 150)), (20, 46, 90, 255), 2, shadow=(0, 2, 2, 90))
    p.glow(p.m_ellipse((x0 + 20, y0 + 14, x1 - 20, y0 + 114)), (190, 240, 255), 10, 140)
    gx, gy = at(-60, 128)
    p.rrect((x0 + 8, gy - 16, x1 - 8, gy + 16), 12, ((40, 60, 100), (20, 30, 60)), (10, 20, 40, 255), 1.2)
    p.text("Lv", (gx - 38, gy + 1), 16, GOLD, GOLD_EDGE, 1.5)
    # current values
    sx0, sy0 = at(-4, 250)
    sx1, sy1 = at(238, 140)
    well(p, (sx0, sy0, sx1, sy1), 16)
    for y in (220, 170):
        _, ry = at(0, y)
        p.rrect((sx0 + 8, ry - 18, sx1 - 8, ry + 18), 12, (255, 255, 255, 40), (255, 255, 255, 0), 0)
    # description
    well(p, (INNER_LEFT, at(0, 96)[1], w - 30, at(0, 6)[1]), 16, ((255, 250, 236), (246, 232, 204)), (200, 160, 110, 255),
         depth=14)
    # the increase of the next grade
    nx0, ny = INNER_LEFT, at(0, -17)[1]
    p.rrect((nx0, ny - 22, w - 30, ny + 22), 16, ((220, 255, 190), (170, 226, 130)), (70, 130, 40, 255), 1.5)
    p.text("Next grade", (nx0 + 70, ny + 1), 16, GREEN_TEXT, GREEN_EDGE, 2)
    # price rows
    p.line([(INNER_LEFT + 10, at(0, -72)[1]), (w - 40, at(0, -72)[1])], 2, (210, 170, 120), OUTLINE, 0)
    p.text("Price", (w / 2 - 20, at(0, -72)[1] + 14), 14, INK_SOFT, OUTLINE, 0, shadow=None)
    for y in (-126, -190):
        _, ry = at(0, y)
        well(p, (at(-136, 0)[0], ry - 22, at(64, 0)[0], ry + 22), 16)
    return p


def tab(label, icon, on):
    """A chosen tab lies over the board and shows whole; the other lies under it, so its icon and
    label sit in the part left of the board's edge (TAB_ROOM points of the board, 0.9 scale)."""
    w, h = 110, 78
    p = Pic(w, h)
    colors = ((255, 220, 120), (240, 150, 30)) if on else ((200, 180, 160), (140, 120, 104))
    edge = (110, 60, 10, 255) if on else (70, 56, 46, 255)
    p.rrect((4, 4, w - 4, h - 6), 18, colors, edge, 2.2, shadow=(0, 3, 2, 110), gloss=0.3 if on else 0.1)
    shown = w if on else (TAB_ROOM + 55 - 20) / 0.9 - 6
    cx = shown / 2 if on else (4 + shown) / 2
    icon(p, cx, 27, 14)
    p.text(label, (cx, 56), fit_size(label, 19, shown - 14, stroke=2), WHITE if on else (250, 246, 238, 255), OUTLINE,
           2)
    return p


def energy_object():
    """strengthen_object2.png: the energy supply, a glowing cell on a stand."""
    w = h = 110
    p = Pic(w, h)
    p.glow(p.m_ellipse((20, 10, 90, 90)), (230, 255, 120), 12, 170)
    p.ellipse((22, 84, 88, 104), (0, 0, 0, 60), OUTLINE, 0)
    p.rrect((26, 78, 84, 100), 8, ((200, 196, 190), (120, 114, 108)), (60, 54, 50, 255), 2)
    p.rrect((34, 14, 76, 84), 14, ((240, 255, 200), (120, 210, 40)), (40, 80, 10, 255), 2.5, gloss=0.35)
    p.rrect((44, 6, 66, 16), 4, ((220, 220, 230), (140, 140, 150)), OUTLINE, 1.5)
    icons.bolt(p, 55, 50, 24)
    return p


def crystal_object():
    """strengthen_object1.png: the crystal as the battle shows it, a blue prism over its stand."""
    w = h = 110
    p = Pic(w, h)
    cx = w / 2
    p.glow(p.m_ellipse((18, 8, 92, 92)), (140, 220, 255), 12, 170)
    p.ellipse((22, 84, 88, 104), (0, 0, 0, 60), OUTLINE, 0)
    p.rrect((24, 80, 86, 100), 9, ((200, 214, 236), (110, 126, 160)), (40, 50, 80, 255), 2)
    top, mid, bot = 6, 30, 88
    body = [(cx, top), (cx + 24, mid - 8), (cx + 24, mid + 30), (cx, bot), (cx - 24, mid + 30), (cx - 24, mid - 8)]
    m = p.m_poly(body)
    p.shape(m, ((210, 250, 255), (80, 190, 250), (40, 110, 220)), ICE_EDGE, 2.2)
    p.paint(p.m_poly([(cx, top), (cx - 24, mid - 8), (cx - 8, mid), (cx, top + 5)]), (255, 255, 255, 150))
    p.paint(p.m_poly([(cx, top), (cx + 24, mid - 8), (cx + 8, mid)]), (190, 240, 255, 120))
    p.paint(p.m_poly([(cx - 24, mid - 8), (cx - 8, mid), (cx - 8, mid + 34), (cx - 24, mid + 30)]), (170, 230, 255, 110))
    p.paint(p.m_poly([(cx + 24, mid - 8), (cx + 8, mid), (cx + 8, mid + 34), (cx + 24, mid + 30)]), (20, 70, 170, 90))
    p.paint(p.m_poly([(cx - 8, mid + 34), (cx + 8, mid + 34), (cx, bot)]), (20, 60, 160, 80))
    core = p.m_ellipse((cx - 8, mid + 4, cx + 8, mid + 22))
    p.glow(core, (255, 255, 255), 3, 200)
    p.paint(core, (255, 255, 255, 220))
    return p


def introduction(text):
    w, h = 400, 80
    p = Pic(w, h)
    paragraph(p, text, (6, 4, w - 6, h - 4), 17, INK)
    return p


def caption(text, w, h, fill, edge):
    return text_pic(w, h, text, 22, fill, edge, 2.2)


def energy_plus():
    """green_size.png: a bolt and a plus; the number is set right of it."""
    p = Pic(50, 30)
    icons.bolt(p, 16, 15, 12)
    p.text("+", (38, 14), 24, GREEN_TEXT, GREEN_EDGE, 2.2)
    return p


def status(kind):
    if kind == "max":
        p = Pic(90, 40)
        p.rrect((3, 3, 87, 35), 14, GOLD, GOLD_EDGE, 2, shadow=(0, 2, 1, 100), gloss=0.35)
        p.text("MAX", (45, 20), 22, WHITE, OUTLINE, 2.2)
        return p
    if kind == "false":
        # The shortfall's number is laid on the right; the word on the left says what it is.
        p = Pic(120, 40)
        p.rrect((3, 3, 117, 35), 14, RED_BTN, (110, 16, 10, 255), 2, shadow=(0, 2, 1, 100), gloss=0.3)
        p.text("Need", (28, 19), 14, WHITE, (110, 16, 10, 255), 1.6)
        return p
    p = Pic(70, 40)
    p.rrect((3, 3, 67, 35), 14, GREEN_BTN, GREEN_EDGE, 2, shadow=(0, 2, 1, 100), gloss=0.3)
    icons.check(p, 35, 19, 13, ((255, 255, 255), (230, 255, 220)), GREEN_EDGE)
    return p


def strengthen_pictures(o):
    o.png("bg_strengthen.png", strengthen_panel())
    o.png("obj1_on.png", tab("Crystal", icons.gem, True))
    o.png("obj1_off.png", tab("Crystal", icons.gem, False))
    o.png("obj2_on.png", tab("Energy", icons.bolt, True))
    o.png("obj2_off.png", tab("Energy", icons.bolt, False))
    o.png("introduction1.png", introduction("The crystal is what the enemies are after. Each grade gives it more "
                                            "hit points and a harder shot."))
    o.png("introduction2.png", introduction("The energy supply pays for your bars. Each grade lets you start a "
                                            "battle with more energy."))
    cream = ((255, 255, 255), (255, 236, 190))
    brown = (100, 50, 16, 255)
    o.png("white_hp.png", caption("HP", 90, 32, cream, brown))
    o.png("white_atk.png", caption("Attack", 90, 32, cream, brown))
    o.png("white_size.png", caption("Energy", 90, 32, cream, brown))
    o.png("green_hp.png", caption("HP+", 60, 30, GREEN_TEXT, GREEN_EDGE))
    o.png("green_atk.png", caption("Atk+", 64, 30, GREEN_TEXT, GREEN_EDGE))
    o.png("green_size.png", energy_plus())
    o.png("strengthen_object1.png", crystal_object())
    o.png("strengthen_object2.png", energy_object())
    o.png("str_max.png", status("max"))
    o.png("str_false.png", status("false"))
    o.png("str_true.png", status("true"))


def main(out):
    o = Out(out)
    prep_pictures(o)
    strengthen_pictures(o)


if __name__ == "__main__":
    main(sys.argv[1])
