"""The program's icon: the crystal the player defends on a night-blue tile with a fire and an ice bar.

Writes app_icon.png (256 px, the window's icon) into the resources folder and the hicolor sizes the
desktop menus use into desktop/install/icons/ of this repository.
"""
import os
import sys

from icons import gem
from style import FIRE, FIRE_EDGE, ICE, ICE_EDGE, OUTLINE, Pic, save_png

SIZES = (16, 24, 32, 48, 64, 128, 256)
HERE = os.path.dirname(os.path.abspath(__file__))
HICOLOR = os.path.join(HERE, "..", "..", "desktop", "install", "icons")


def draw(size):
    # Small sizes get a thicker outline and no bars, so the crystal still reads at 16 pixels.
    p = Pic(size, size)
    k = size / 256
    edge = max(1.0, 6 * k)
    p.rrect((4 * k, 4 * k, size - 4 * k, size - 4 * k), 48 * k, ((64, 92, 170), (22, 28, 70)), OUTLINE, edge,
            gloss=0.2)
    if size >= 48:
        p.rrect((34 * k, 176 * k, 122 * k, 200 * k), 10 * k, FIRE, FIRE_EDGE, max(1.0, 3 * k))
        p.rrect((134 * k, 176 * k, 222 * k, 200 * k), 10 * k, ICE, ICE_EDGE, max(1.0, 3 * k))
    gem(p, size / 2, size * (0.42 if size >= 48 else 0.5), size * (0.32 if size >= 48 else 0.4))
    return p.result()


def main(out):
    for size in SIZES:
        save_png(draw(size), os.path.join(HICOLOR, f"{size}x{size}", "apps", "kelvane.png"))
    save_png(draw(256), os.path.join(out, "app_icon.png"))


if __name__ == "__main__":
    main(sys.argv[1])
