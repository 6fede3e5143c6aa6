#!/usr/bin/env python3
"""Character-map fonts: one row of the glyphs '0'-'9' and ':' in cells of a fixed size.

The label code cuts the image into cells of exactly the stated size, so every glyph is drawn
centred inside its own cell and nothing reaches into the next one.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from style import FONT_BOLD, FONT_COND, OUTLINE, Pic, font, save_png  # noqa: E402

GLYPHS = "0123456789:"

# name: (cell w, cell h, fill gradient (top, bottom), outline colour, outline width, font)
FONTS = {
    "num_top.png": (18, 28, ((255, 255, 255), (214, 236, 255)), (30, 40, 70), 2.2, FONT_BOLD),
    "num_energy.png": (11, 16, ((230, 255, 255), (110, 220, 255)), (10, 50, 90), 1.5, FONT_BOLD),
    "num_minushp.png": (13, 19, ((255, 220, 120), (255, 60, 30)), (90, 10, 0), 1.8, FONT_BOLD),
    "font2.png": (15, 21, ((255, 255, 255), (235, 235, 235)), None, 0, FONT_BOLD),
    "font3.png": (12, 18, ((210, 255, 140), (60, 200, 40)), (20, 70, 10), 1.6, FONT_BOLD),
    "font4.png": (17, 26, ((255, 250, 210), (255, 206, 70)), (100, 50, 10), 2.0, FONT_BOLD),
    "font5.png": (18, 25, ((150, 90, 50), (110, 60, 30)), (255, 245, 220), 1.6, FONT_BOLD),
    "font6.png": (11, 16, ((255, 255, 255), (240, 240, 240)), (110, 40, 20), 1.5, FONT_BOLD),
    "font10.png": (18, 27, ((255, 255, 255), (255, 236, 170)), (110, 50, 10), 2.2, FONT_BOLD),
    "font11.png": (16, 22, ((255, 248, 190), (255, 200, 40)), (100, 48, 6), 1.9, FONT_BOLD),
    "font12.png": (11, 17, ((255, 255, 255), (250, 250, 250)), (120, 10, 10), 1.4, FONT_COND),
    "font13.png": (14, 22, ((255, 255, 255), (200, 240, 255)), (20, 60, 110), 1.8, FONT_BOLD),
    "font14.png": (16, 24, ((255, 255, 255), (255, 230, 190)), (120, 60, 20), 2.0, FONT_BOLD),
    "font15.png": (12, 18, ((255, 255, 255), (220, 240, 255)), (40, 60, 90), 1.5, FONT_BOLD),
    "font16.png": (27, 41, ((255, 255, 255), (236, 236, 236)), (60, 40, 30), 3.0, FONT_BOLD),
    "font17.png": (17, 26, ((255, 200, 190), (255, 60, 50)), (80, 0, 0), 2.0, FONT_BOLD),
}


FILL = 0.8            # glyph height, outline included, as a share of the cell height
MIN_SQUEEZE = 0.72    # the narrowest a glyph may be drawn relative to its natural width


def glyph_layout(cw, ch_h, path, stroke):
    """Font size and horizontal squeeze for a cell: digits fill most of the cell height, and a
    glyph too wide for its cell is drawn narrower rather than smaller, which keeps it legible."""
    size = ch_h * 1.3
    while size > 4:
        b = font(size, path).getbbox("0", anchor="mm")
        gw, gh = b[2] - b[0] + 2 * stroke, b[3] - b[1] + 2 * stroke
        squeeze = min(1.0, (cw - 1) / gw)
        if gh <= (ch_h - 1) * FILL and squeeze >= MIN_SQUEEZE:
            return size, squeeze
        size -= 0.25
    return size, 1.0


def make(name, look):
    """Draws the row in cells widened by 1 / squeeze, then narrows the whole row to the exact size."""
    cw, chh, fill, edge, stroke, path = look
    stroke = stroke if edge else 0
    size, squeeze = glyph_layout(cw, chh, path, stroke)
    wide = max(cw, round(cw / squeeze))
    b = font(size, path).getbbox("0", anchor="mm")
    dy = -(b[1] + b[3]) / 2
    sheet = Pic(wide * len(GLYPHS), chh)
    for i, ch in enumerate(GLYPHS):
        sheet.text(ch, (i * wide + wide / 2, chh / 2 + dy), size, fill, edge or OUTLINE, stroke, path, shadow=None)
    img = sheet.result()
    if wide != cw:
        img = img.resize((cw * len(GLYPHS), chh), Image.LANCZOS)
    assert img.size == (cw * 11, chh), name
    return img


def main(out):
    for name in sorted(FONTS):
        save_png(make(name, FONTS[name]), os.path.join(out, name))


if __name__ == "__main__":
    main(sys.argv[1])
