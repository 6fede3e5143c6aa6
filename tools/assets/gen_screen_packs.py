#!/usr/bin/env python3
"""Gift-pack pop-ups, their titles and dialogs, and the gift-pack notice board."""
import math
import os
import sys

from PIL import Image, ImageChops, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
from style import (BLUE_BTN, GOLD, GOLD_EDGE, GREEN_BTN, GREY_BTN, ORANGE_BTN, OUTLINE, PURPLE_BTN, RED_BTN, WHITE)  # noqa: E402
from ui import (Pic, INK, INK_SOFT, TEAL_BTN, Out, banner, button, close_button, cream_panel, fit_size, paragraph,
                tile_button, well)  # noqa: E402

# kind: (title, ribbon colours)
TITLES = {
    1: ("Thank-You Gift", RED_BTN),
    2: ("Revive!", PURPLE_BTN),
    3: ("More Time", BLUE_BTN),
    4: ("Unlock Levels", GREEN_BTN),
    5: ("Daily Bundle", ORANGE_BTN),
    6: ("Special Offer", RED_BTN),
    7: ("Stamina Pack", GREEN_BTN),
    8: ("Gold Pack", ORANGE_BTN),
    9: ("Welcome Back", BLUE_BTN),
    10: ("Potion Pack", RED_BTN),
    11: ("Bomb Pack", ORANGE_BTN),
    12: ("Crystal Chips", BLUE_BTN),
    14: ("Double Rewards", PURPLE_BTN),
    16: ("Perfect Wins", PURPLE_BTN),
    17: ("Unlimited Stamina", GREEN_BTN),
    18: ("Energy Chips", TEAL_BTN),
}


def title_pic(text, colors):
    w, h = 400, 84
    p = Pic(w, h)
    banner(p, text, w / 2, h / 2 - 4, w - 70, 58, colors, 32, text_fill=((255, 255, 255), (255, 236, 170)))
    return p


def separator():
    w, h = 420, 16
    p = Pic(w, h)
    p.line([(14, h / 2), (w - 14, h / 2)], 3, GOLD, GOLD_EDGE, 1)
    p.poly([(w / 2, 1), (w / 2 + 12, h / 2), (w / 2, h - 1), (w / 2 - 12, h / 2)], ((120, 220, 255), (30, 120, 220)),
           (10, 50, 110, 255), 1.2, gloss=0.4)
    for x in (14, w - 14):
        p.ellipse((x - 4, h / 2 - 4, x + 4, h / 2 + 4), GOLD, GOLD_EDGE, 1)
    return p


def bonus_badge():
    """song.png: the "bonus" tag set between the bought amount and the free extra."""
    w, h = 96, 50
    p = Pic(w, h)
    p.rrect((4, 6, w - 4, h - 6), 16, ((255, 120, 100), (210, 30, 30)), (110, 10, 10, 255), 2.2,
            shadow=(0, 2, 2, 110), gloss=0.3)
    p.text("+BONUS", (w / 2, h / 2), 16, ((255, 255, 255), (255, 236, 170)), OUTLINE, 2)
    return p


def double_content():
    """sp_content_2.png: what the double-rewards benefit gives."""
    w, h = 320, 130
    p = Pic(w, h)
    well(p, (4, 4, w - 4, h - 4), 20, ((255, 250, 236), (246, 232, 204)), (200, 160, 110, 255), depth=14)
    icons.coins(p, 62, 60, 30)
    p.text("\u00d72", (62, 96), 30, ((255, 250, 200), (255, 180, 30)), GOLD_EDGE, 3)
    paragraph(p, "Double gold and double chips from every win for 15 days.", (120, 12, w - 14, h - 12), 18, INK)
    return p


def state_badge(text, colors, edge):
    w, h = 240, 74
    p = Pic(w, h)
    p.rrect((6, 6, w - 6, h - 8), 26, colors, edge, 2.4, shadow=(0, 3, 2, 110), gloss=0.25)
    p.text(text, (w / 2, h / 2 - 1), fit_size(text, 28, w - 40, stroke=2.5), WHITE, OUTLINE, 2.5)
    return p


def dialog(heading, line, icon):
    """A full dialog (tutorial offer, leaving the game); the screen lays its OK button at (0, -30)
    from the centre, i.e. 200 points from the top of this 460 x 340 picture."""
    w, h = 460, 340
    p = Pic(w, h)
    cream_panel(p, (6, 6, w - 6, h - 6), 30)
    icon(p, 74, 70, 30)
    p.text(heading, (w / 2 + 30, 64), fit_size(heading, 32, 300, stroke=3), ((255, 255, 255), (255, 230, 160)),
           (100, 50, 16, 255), 3)
    paragraph(p, line, (60, 96, w - 60, 150), 19, INK)
    p.text("Back key: cancel", (w / 2, h - 40), 15, INK_SOFT, OUTLINE, 0, shadow=None)
    return p


# --- notice board ----------------------------------------------------------------------------

def board():
    """noticelayer_bg.png: 520 x 680; offsets from the centre map to (260 + x, 340 - y)."""
    w, h = 520, 680
    p = Pic(w, h)
    cream_panel(p, (4, 24, w - 4, h - 4), 30)
    banner(p, "Boosts", w / 2, 36, 240, 54, ((255, 150, 80), (210, 70, 30)), 30)
    p.line([(40, 520), (w - 40, 520)], 2, (210, 170, 120), OUTLINE, 0)
    paragraph(p, "Each boost lasts 15 days. A turning light marks the boosts you have.", (40, 530, w - 40, 600),
              17, INK)
    p.text("Back key: close", (w / 2, 630), 15, INK_SOFT, OUTLINE, 0, shadow=None)
    return p


def board_light(d=180, n=12, core=(255, 196, 60), halo=(255, 226, 120)):
    """noticelayer_light.png: the turning light behind a board button. The 120-point button and the
    128-point frame hide all but the outer ring, so the light is strongest just outside the frame and
    fades only over the last few points of the picture; a warm gold stands out on the cream board."""
    p = Pic(d, d)
    c = R = d / 2
    for i in range(n):
        a = 2 * math.pi * i / n
        da = math.pi / n * 0.55
        p.paint(p.m_poly([(c, c), (c + R * 1.2 * math.cos(a - da), c + R * 1.2 * math.sin(a - da)),
                          (c + R * 1.2 * math.cos(a + da), c + R * 1.2 * math.sin(a + da))]), (255, 255, 255, 255))
    size = p.img.size
    # radial_gradient runs from 0 at the centre to 255 at the corners, so the rim of the inscribed
    # circle is at 255 / sqrt(2)
    radius = Image.radial_gradient("L").resize(size, Image.BILINEAR)

    def ramp(v, peak, start, end):
        r = v * math.sqrt(2) / 255
        if r <= start or r >= end:
            return 0
        if r < peak:
            return int(255 * (r - start) / (peak - start))
        return int(255 * ((end - r) / (end - peak)) ** 1.3)

    ray_fade = radius.point(lambda v: ramp(v, 0.77, 0.64, 0.99))
    halo_fade = radius.point(lambda v: ramp(v, 0.74, 0.66, 0.94))
    ray_a = ImageChops.multiply(p.img.getchannel("A"), ray_fade).filter(ImageFilter.GaussianBlur(1.5 * p.ss))
    layer = Image.new("RGBA", size, core + (0,))
    layer.putalpha(ray_a)
    glow = Image.new("RGBA", size, halo + (0,))
    glow.putalpha(halo_fade.point(lambda v: v * 170 // 255))
    glow.alpha_composite(layer)
    p.img = glow
    return p


def board_frame():
    d = 128
    p = Pic(d, d)
    p.rrect((4, 4, d - 4, d - 4), 30, ((255, 236, 160), (226, 160, 40)), GOLD_EDGE, 2.5, shadow=(0, 3, 3, 120))
    p.rrect((11, 11, d - 11, d - 11), 24, ((120, 78, 46), (86, 52, 28)), (50, 28, 12, 255), 1.5)
    return p


def days_pill():
    w, h = 120, 30
    p = Pic(w, h)
    p.rrect((2, 2, w - 2, h - 2), 13, ((80, 52, 30), (50, 30, 16)), (255, 210, 90, 255), 1.5)
    p.text("Days", (30, h / 2), 14, (255, 236, 170, 255), OUTLINE, 1.2)
    return p


def double_icon(p, x, y, r):
    icons.coins(p, x - r * 0.2, y, r * 0.75)
    p.text("\u00d72", (x + r * 0.6, y + r * 0.4), r * 0.9, ((255, 250, 200), (255, 180, 30)), GOLD_EDGE, 2)


def perfect_icon(p, x, y, r):
    p.star(x, y, r, ((255, 246, 160), (255, 190, 30)), GOLD_EDGE, 2, shadow=(0, 1, 1, 110), gloss=0.4)
    for dx in (-1, 1):
        p.star(x + dx * r * 0.95, y + r * 0.55, r * 0.38, GOLD, GOLD_EDGE, 1.2)


def unlimited_icon(p, x, y, r):
    icons.stamina(p, x - r * 0.25, y - r * 0.05, r * 0.8)
    p.text("\u221e", (x + r * 0.62, y + r * 0.45), r * 0.95, ((255, 255, 255), (160, 255, 140)), (20, 70, 10, 255), 2)


BOARD_LABEL_SIZE = 24
BOARD_BUTTONS = {
    1: ("Daily Gift", RED_BTN, icons.gift),
    2: ("Double", PURPLE_BTN, double_icon),
    3: ("Gold", ORANGE_BTN, icons.coins),
    4: ("Perfect", BLUE_BTN, perfect_icon),
    5: ("Unlimited", GREEN_BTN, unlimited_icon),
}


def main(out):
    o = Out(out)
    o.png("get_small.png", button(200, 82, "CLAIM", GREEN_BTN, icon=icons.gift, size=30))
    o.png("immediate.png", button(220, 82, "USE NOW", ORANGE_BTN, icon=icons.play, size=28))
    o.png("package_line.png", separator())
    o.png("song.png", bonus_badge())
    o.png("sp_content_2.png", double_content())
    o.png("activation.png", button(240, 84, "ACTIVATE", GREEN_BTN, icon=icons.check, size=28))
    o.png("activation_true.png", state_badge("ACTIVE", GOLD, GOLD_EDGE))
    o.png("unactivation.png", state_badge("Needs all 4 boosts", GREY_BTN, (60, 60, 66, 255)))
    o.png("guide_pop_yes.png", button(180, 80, "OK", GREEN_BTN, size=34))
    o.png("pop_close.png", close_button(64))
    o.png("guide_pop.png", dialog("Tutorial", "Play the tutorial again from level 1?", help_icon))
    o.png("exit_pop.png", dialog("Leave?", "Leave the game now? Your progress is saved.", icons.door))
    for kind, (text, colors) in TITLES.items():
        o.png(f"package{kind}.png", title_pic(text, colors))
    o.png("noticelayer_bg.png", board())
    o.png("noticelayer_frame.png", board_frame())
    o.png("noticelayer_light.png", board_light())
    o.png("the_remaining_days.png", days_pill())
    # One label size on the whole board: the size at which the widest label fits.
    size = min(fit_size(label, BOARD_LABEL_SIZE, 100, stroke=2) for label, _, _ in BOARD_BUTTONS.values())
    for n, (label, colors, icon) in BOARD_BUTTONS.items():
        o.png(f"noticelayer_package{n}.png", tile_button(120, 120, label, colors, icon, size=size))


def help_icon(p, x, y, r):
    p.ellipse((x - r, y - r, x + r, y + r), PURPLE_BTN, OUTLINE, 2.2, shadow=(0, 2, 2, 110), gloss=0.3)
    icons.question(p, x, y, r * 0.75)


if __name__ == "__main__":
    main(sys.argv[1])
