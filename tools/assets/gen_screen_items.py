#!/usr/bin/env python3
"""Item pictures shared by the menus: props, gold, chips, marks and small signs."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
from style import GOLD, GOLD_EDGE  # noqa: E402
from ui import Pic, Out, icon_pic, times_sign  # noqa: E402

# name: (size, icon, radius, glow colour)
ITEMS = {
    "prop1.png": (60, icons.battery, 25, (255, 230, 90)),
    "prop2.png": (60, icons.hp_cross, 25, (120, 230, 255)),
    "prop3.png": (60, icons.bolt, 26, (255, 220, 60)),
    "prop4.png": (60, icons.clock, 25, (160, 220, 255)),
    "prop5.png": (60, icons.bomb, 24, (255, 150, 60)),
    "prop8.png": (60, icons.stamina, 25, (150, 255, 110)),
    "prop9.png": (60, icons.revival, 23, (230, 150, 255)),
    "prop_hp.png": (60, icons.potion, 25, (255, 130, 150)),
    "strengthen_point1.png": (64, icons.crystal_chip, 26, (120, 200, 255)),
    "strengthen_point2.png": (64, icons.energy_chip, 26, (200, 255, 100)),
    "str_chip1.png": (48, icons.crystal_chip, 20, None),
    "str_chip2.png": (48, icons.energy_chip, 20, None),
    "str_money.png": (44, icons.coin, 18, None),
    "gold_big.png": (76, icons.coins, 28, (255, 220, 90)),
}


def check_mark(size):
    p = Pic(size, size)
    icons.check(p, size / 2, size / 2, size * 0.4)
    return p


def badge(d):
    p = Pic(d, d)
    p.ellipse((2, 2, d - 2, d - 2), ((255, 110, 90), (205, 20, 20)), (110, 10, 10, 255), 1.6, shadow=(0, 1, 1, 120),
              gloss=0.35)
    return p


def times(d):
    p = Pic(d, d)
    times_sign(p, d / 2, d / 2, d * 0.32)
    return p


def main(out):
    o = Out(out)
    for name, (size, icon, r, glow) in sorted(ITEMS.items()):
        o.png(name, icon_pic(size, size, icon, r, glow))
    o.png("gou.png", check_mark(40))
    o.png("check.png", check_mark(48))
    o.png("red.png", badge(28))
    o.png("x.png", times(26))
    o.png("card_x.png", times(26))
    o.png("packagex.png", times(32))


if __name__ == "__main__":
    main(sys.argv[1])
