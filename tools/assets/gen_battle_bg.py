#!/usr/bin/env python3
"""Battle backgrounds game_bg1.jpg (grass), game_bg2.jpg (snow) and game_bg3.jpg (sand).

The field is a board of 6 lanes x 7 rows of 90-point cells (screen rows 152..782), laid as a
soft checkerboard so that a player reads lanes and rows at a glance. Above it sits a darker border
where enemies enter and the top HUD stays legible; below it the plaza on which the crystal stands.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops, ImageDraw, ImageFilter  # noqa: E402

from style import Pic, mix, rng, save_jpg, shade  # noqa: E402

W, H = 540, 960
CELL = 90
FIELD_TOP = 152          # top edge of field row 1 on screen
FIELD_BOTTOM = 782       # bottom edge of field row 7
PLAZA_Y = 868            # centre of the crystal's plaza (pedestal at bottom + 88)

THEMES = {
    1: dict(name="grass",
            light=(132, 196, 84), dark=(112, 178, 70), line=(80, 140, 50),
            border=((44, 92, 40), (70, 128, 52)), plaza=((206, 190, 150), (160, 140, 104)),
            speck=((160, 214, 100), (90, 150, 56)), trail=(176, 168, 96, 120)),
    2: dict(name="snow",
            light=(226, 240, 250), dark=(202, 224, 242), line=(160, 192, 224),
            border=((70, 104, 150), (120, 160, 200)), plaza=((176, 206, 230), (120, 156, 196)),
            speck=((255, 255, 255), (190, 214, 238)), trail=(176, 202, 230, 120)),
    3: dict(name="sand",
            light=(238, 208, 140), dark=(224, 190, 120), line=(190, 150, 90),
            border=((150, 96, 52), (196, 142, 82)), plaza=((214, 176, 120), (168, 126, 80)),
            speck=((250, 226, 170), (200, 160, 100)), trail=(204, 160, 98, 100)),
}


def noise(w, h, cell, seed, amp):
    """Smooth value noise in 0..255 around 128: random values on a coarse grid, upscaled."""
    r = rng("noise", seed, w, h, cell)
    gw, gh = w // cell + 2, h // cell + 2
    data = bytes(128 + int((r.random() - 0.5) * 2 * amp) for _ in range(gw * gh))
    small = Image.frombytes("L", (gw, gh), data)
    return small.resize((gw * cell, gh * cell), Image.BICUBIC).crop((0, 0, w, h))


def tinted(base, n, strength):
    """Lightens and darkens an RGB image by a noise map (128 = unchanged)."""
    lut = [max(0, min(255, 128 + int((v - 128) * strength))) for v in range(256)]
    n = n.point(lut)
    hi = ImageChops.add(base, Image.merge("RGB", [n.point(lambda v: max(0, v - 128))] * 3))
    return ImageChops.subtract(hi, Image.merge("RGB", [n.point(lambda v: max(0, 128 - v))] * 3))


def board(t, key):
    """The ground: checkerboard cells with noise, lane lines and soft row seams."""
    img = Image.new("RGB", (W, H), t["light"])
    d = ImageDraw.Draw(img)
    for row in range(-2, 10):
        for lane in range(6):
            y0 = FIELD_TOP + (row - 1) * CELL
            col = t["light"] if (row + lane) % 2 == 0 else t["dark"]
            d.rectangle([lane * CELL, y0, lane * CELL + CELL - 1, y0 + CELL - 1], fill=col)
    img = tinted(img, noise(W, H, 40, key + "a", 30), 0.5)
    img = tinted(img, noise(W, H, 7, key + "b", 26), 0.45)
    # each cell is very slightly bevelled: lighter at its top, darker at its bottom
    shadeimg = Image.new("L", (W, H), 128)
    sd = ImageDraw.Draw(shadeimg)
    for row in range(-2, 10):
        y0 = FIELD_TOP + (row - 1) * CELL
        for k in range(CELL):
            v = 128 + int(10 * math.cos(math.pi * k / (CELL - 1)))
            sd.line([(0, y0 + k), (W, y0 + k)], fill=v)
    img = tinted(img, shadeimg.filter(ImageFilter.GaussianBlur(2)), 1.0)
    return img


def trails(img, t, key):
    """Paths worn down the middle of each lane by the marching enemies: soft, broken by noise."""
    mask = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(mask)
    for lane in range(6):
        cx = lane * CELL + CELL / 2
        d.rounded_rectangle([cx - 16, FIELD_TOP - 10, cx + 16, FIELD_BOTTOM + 4], radius=16, fill=255)
    mask = mask.filter(ImageFilter.GaussianBlur(9))
    n = noise(W, H, 18, key + "trail", 120)
    mask = ImageChops.multiply(mask, n.point(lambda v: max(0, min(255, (v - 70) * 2))))
    mask = mask.point(lambda v: v * t["trail"][3] // 255)
    return Image.composite(Image.new("RGB", (W, H), t["trail"][:3]), img, mask)


def lane_lines(p, t):
    """Dashed seams between lanes and rows, drawn faintly so they guide without shouting."""
    col = t["line"] + (120,)
    for lane in range(1, 6):
        x = lane * CELL
        y = FIELD_TOP + 6
        while y < FIELD_BOTTOM - 6:
            p.paint(p.m_rrect((x - 1.2, y, x + 1.2, y + 14), 1.2), col)
            y += 22
    for row in range(1, 7):
        y = FIELD_TOP + row * CELL
        for lane in range(6):
            x0 = lane * CELL + 10
            p.paint(p.m_rrect((x0, y - 1, x0 + CELL - 20, y + 1), 1), t["line"] + (70,))


def tuft(p, x, y, s, t):
    a, b = t["speck"]
    for k, (dx, ang) in enumerate(((-4, -25), (0, 0), (4, 25))):
        tip = (x + dx * s / 6 + math.sin(math.radians(ang)) * s, y - math.cos(math.radians(ang)) * s)
        p.paint(p.m_poly([(x + dx * s / 6 - s * 0.18, y), tip, (x + dx * s / 6 + s * 0.18, y)]),
                (a if k == 1 else b) + (230,))


def flower(p, x, y, s, col):
    for k in range(5):
        a = math.radians(72 * k)
        p.ellipse((x + math.cos(a) * s * 0.6 - s * 0.45, y + math.sin(a) * s * 0.6 - s * 0.45,
                   x + math.cos(a) * s * 0.6 + s * 0.45, y + math.sin(a) * s * 0.6 + s * 0.45), col,
                  shade(col, -0.4), 0.6)
    p.ellipse((x - s * 0.35, y - s * 0.35, x + s * 0.35, y + s * 0.35), (255, 220, 80), (150, 100, 20, 255), 0.5)


def pebble(p, x, y, s, col):
    p.ellipse((x - s, y - s * 0.65, x + s, y + s * 0.65), (shade(col, 0.25), shade(col, -0.2)), shade(col, -0.55), 0.8,
              shadow=(0, 1, 1, 70))


def sparkle(p, x, y, s):
    p.paint(p.m_poly([(x, y - s), (x + s * 0.22, y), (x, y + s), (x - s * 0.22, y)]), (255, 255, 255, 200))
    p.paint(p.m_poly([(x - s, y), (x, y - s * 0.22), (x + s, y), (x, y + s * 0.22)]), (255, 255, 255, 200))


def ripple(p, x, y, w, col):
    pts = [(x + k, y + math.sin(k / w * math.pi) * -3) for k in range(0, int(w) + 1, 3)]
    p.paint(p.m_line(pts, 1.4), col)


def field_details(p, theme, t):
    """Small ground details kept near cell corners so they never hide a unit."""
    r = rng("details", theme)
    for row in range(7):
        for lane in range(6):
            x0, y0 = lane * CELL, FIELD_TOP + row * CELL
            for _ in range(2):
                corner = r.choice(((12, 12), (78, 12), (12, 78), (78, 78)))
                x = x0 + corner[0] + r.uniform(-6, 6)
                y = y0 + corner[1] + r.uniform(-6, 6)
                k = r.random()
                if theme == 1:
                    if k < 0.6:
                        tuft(p, x, y, r.uniform(5, 8), t)
                    elif k < 0.8:
                        flower(p, x, y, r.uniform(2.5, 3.5), r.choice(((255, 255, 255), (255, 170, 200), (255, 230, 120))))
                    else:
                        pebble(p, x, y, r.uniform(2.5, 4), (160, 160, 150))
                elif theme == 2:
                    if k < 0.5:
                        sparkle(p, x, y, r.uniform(2.5, 4.5))
                    elif k < 0.8:
                        p.paint(p.m_ellipse((x - 9, y - 3, x + 9, y + 3)), (255, 255, 255, 200))
                    else:
                        pebble(p, x, y, r.uniform(2.5, 4), (150, 170, 190))
                else:
                    if k < 0.6:
                        ripple(p, x - 9, y, 18, t["line"] + (150,))
                    elif k < 0.85:
                        pebble(p, x, y, r.uniform(2.5, 4), (180, 140, 100))
                    else:
                        shell(p, x, y, r.uniform(3, 4))


def shell(p, x, y, s):
    pts = [(x, y + s)] + [(x + math.cos(math.radians(a)) * s, y - math.sin(math.radians(a)) * s * 0.9) for a in range(0, 181, 15)]
    p.poly(pts, ((255, 240, 230), (240, 190, 170)), (150, 90, 70, 255), 0.6)


def top_border(p, theme, t):
    """The rim above the field: hedges, pines or dunes with rocks, darkening towards the HUD."""
    r = rng("border", theme)
    top, bottom = t["border"]
    p.paint(p.m_poly([(0, 0), (W, 0), (W, FIELD_TOP - 18), (0, FIELD_TOP - 18)]), (top, bottom))
    back_layer(p, theme, r)
    if theme == 1:
        for k in range(16):
            x = k * 36 + r.uniform(-6, 6)
            y = FIELD_TOP - 30 + r.uniform(-6, 6)
            rr = r.uniform(26, 34)
            p.ellipse((x - rr, y - rr * 0.8, x + rr, y + rr * 0.8), ((90, 170, 70), (40, 100, 40)), (20, 60, 20, 255), 1.5,
                      shadow=(0, 4, 4, 90))
            for _ in range(3):
                bx, by = x + r.uniform(-rr * 0.6, rr * 0.6), y + r.uniform(-rr * 0.5, 0)
                p.paint(p.m_ellipse((bx - 5, by - 3, bx + 5, by + 3)), (150, 220, 110, 160))
            if r.random() < 0.35:
                p.ellipse((x - 3, y - 6, x + 3, y), (230, 40, 50), (110, 10, 20, 255), 0.8)
    elif theme == 2:
        for k in range(14):
            x = k * 40 + r.uniform(-8, 8)
            base = FIELD_TOP - 14 + r.uniform(-4, 4)
            hgt = r.uniform(70, 95)
            pine(p, x, base, hgt)
        for k in range(12):
            x = k * 48 + r.uniform(-10, 10)
            p.ellipse((x - 40, FIELD_TOP - 30, x + 40, FIELD_TOP + 2), ((255, 255, 255), (220, 236, 250)), (150, 180, 210, 255),
                      1.2, shadow=(0, 3, 3, 70))
    else:
        for k in range(10):
            x = k * 60 + r.uniform(-10, 10)
            p.ellipse((x - 58, FIELD_TOP - 60, x + 58, FIELD_TOP + 10), ((226, 180, 110), (190, 138, 76)), (130, 84, 40, 255),
                      1.2, shadow=(0, 3, 3, 70))
        for k in range(9):
            x = 20 + k * 62 + r.uniform(-12, 12)
            rock(p, x, FIELD_TOP - 26 + r.uniform(-6, 6), r.uniform(14, 22), (176, 120, 80))
        for x in (70, 300, 470):
            cactus(p, x + r.uniform(-10, 10), FIELD_TOP - 20, r.uniform(34, 44))
    # shade the very top so the HUD reads over it
    grad = Pic(W, FIELD_TOP, p.ss)
    grad.paint(grad.m_poly([(0, 0), (W, 0), (W, FIELD_TOP), (0, FIELD_TOP)]), ((0, 0, 0, 120), (0, 0, 0, 0)))
    p.paste(grad, 0, 0)
    # a soft shadow the rim casts on the first field row
    p.paint(p.m_poly([(0, FIELD_TOP - 4), (W, FIELD_TOP - 4), (W, FIELD_TOP + 14), (0, FIELD_TOP + 14)]),
            ((0, 0, 0, 70), (0, 0, 0, 0)))


def back_layer(p, theme, r):
    """The far scenery behind the rim: a dark wood, snowy peaks or sandstone cliffs."""
    if theme == 1:
        for k in range(12):
            x = k * 50 + r.uniform(-8, 8)
            y = 70 + r.uniform(-14, 10)
            rr = r.uniform(34, 46)
            p.ellipse((x - rr, y - rr, x + rr, y + rr), ((62, 120, 52), (34, 78, 32)), (18, 44, 18, 255), 1.2)
            p.paint(p.m_ellipse((x - rr * 0.6, y - rr * 0.8, x + rr * 0.2, y - rr * 0.3)), (120, 190, 90, 60))
    elif theme == 2:
        peaks = [(-20, 120)]
        x = -20
        while x < W + 40:
            x += r.uniform(50, 80)
            peaks.append((x, r.uniform(20, 60)))
            x += r.uniform(40, 70)
            peaks.append((x, r.uniform(70, 100)))
        peaks += [(W + 40, 130), (-20, 130)]
        p.poly(peaks, ((170, 190, 220), (110, 136, 176)), (70, 90, 130, 255), 1.2)
        for (x0, y0), (x1, y1), (x2, y2) in zip(peaks, peaks[1:], peaks[2:]):
            if y1 < y0 and y1 < y2:
                cap = [(x1 + (x0 - x1) * 0.3, y1 + (y0 - y1) * 0.3), (x1, y1), (x1 + (x2 - x1) * 0.3, y1 + (y2 - y1) * 0.3),
                       (x1 + 4, y1 + (y2 - y1) * 0.22), (x1 - 3, y1 + (y0 - y1) * 0.25)]
                p.paint(p.m_poly(cap), (250, 252, 255, 240))
    else:
        x = -10
        top = [(-10, 130)]
        while x < W + 20:
            y = r.uniform(34, 58)
            top += [(x, y), (x + r.uniform(30, 60), y)]
            x = top[-1][0] + r.uniform(6, 14)
        top += [(W + 20, 130)]
        p.poly(top, ((214, 140, 86), (160, 92, 52)), (100, 54, 26, 255), 1.4)
        for y in (70, 88, 104):
            p.paint(p.m_rrect((0, y, W, y + 3), 1.5), (120, 66, 30, 110))


def pine(p, x, base, h):
    p.rrect((x - 4, base - 14, x + 4, base), 2, ((120, 80, 50), (80, 50, 30)), (40, 24, 14, 255), 1)
    for k in range(3):
        w = h * (0.42 - k * 0.1)
        y1 = base - 10 - k * h * 0.26
        p.poly([(x - w, y1), (x, y1 - h * 0.42), (x + w, y1)], ((60, 120, 100), (30, 80, 70)), (16, 40, 36, 255), 1.2)
        p.paint(p.m_poly([(x - w * 0.9, y1 - 1), (x, y1 - h * 0.3), (x + w * 0.9, y1 - 1), (x, y1 - h * 0.12)]),
                (255, 255, 255, 220))


def rock(p, x, y, s, col):
    pts = [(x - s, y + s * 0.5), (x - s * 0.8, y - s * 0.3), (x - s * 0.2, y - s * 0.8), (x + s * 0.6, y - s * 0.6),
           (x + s, y + s * 0.1), (x + s * 0.8, y + s * 0.55)]
    p.poly(pts, (shade(col, 0.25), shade(col, -0.25)), shade(col, -0.6), 1.2, shadow=(0, 3, 3, 80))
    p.paint(p.m_poly([(x - s * 0.7, y - s * 0.25), (x - s * 0.2, y - s * 0.7), (x + s * 0.3, y - s * 0.55), (x - s * 0.3, y - s * 0.1)]),
            (255, 255, 255, 70))


def cactus(p, x, base, h):
    col = ((120, 190, 90), (60, 130, 60))
    edge = (30, 70, 30, 255)
    p.rrect((x - h * 0.4, base - h * 0.62, x - h * 0.22, base - h * 0.3), h * 0.09, col, edge, 1.2)
    p.rrect((x + h * 0.22, base - h * 0.75, x + h * 0.4, base - h * 0.4), h * 0.09, col, edge, 1.2)
    p.rrect((x - h * 0.4, base - h * 0.42, x, base - h * 0.3), h * 0.06, col, edge, 1.2)
    p.rrect((x, base - h * 0.52, x + h * 0.4, base - h * 0.4), h * 0.06, col, edge, 1.2)
    p.rrect((x - h * 0.14, base - h, x + h * 0.14, base), h * 0.14, col, edge, 1.4, shadow=(2, 3, 3, 80))


def plaza(p, theme, t):
    """The crystal's ground: a paved half-round terrace with a rim, below the last field row."""
    top, bottom = t["plaza"]
    rim = shade(bottom, -0.45)
    p.paint(p.m_poly([(0, FIELD_BOTTOM + 8), (W, FIELD_BOTTOM + 8), (W, H), (0, H)]), (shade(top, -0.1), shade(bottom, -0.2)))
    p.paint(p.m_poly([(0, FIELD_BOTTOM - 2), (W, FIELD_BOTTOM - 2), (W, FIELD_BOTTOM + 12), (0, FIELD_BOTTOM + 12)]),
            ((0, 0, 0, 0), (0, 0, 0, 60)))
    # flagstones
    r = rng("plaza", theme)
    y = FIELD_BOTTOM + 12
    row = 0
    while y < H:
        hgt = 34
        x = -r.uniform(0, 30) - (20 if row % 2 else 0)
        while x < W:
            w = r.uniform(46, 64)
            c = mix(top, bottom, r.uniform(0.1, 0.7))
            p.rrect((x + 2, y + 2, x + w - 2, y + hgt - 2), 5, (shade(c, 0.12), shade(c, -0.08)), rim, 1.0)
            x += w
        y += hgt
        row += 1
    # the ring on which the pedestal stands
    cx, cy = W / 2, PLAZA_Y
    p.ellipse((cx - 150, cy - 52, cx + 150, cy + 52), (shade(top, 0.2), shade(bottom, 0.0)), rim, 2.5, shadow=(0, 4, 5, 110))
    p.ellipse((cx - 128, cy - 42, cx + 128, cy + 42), (shade(bottom, -0.05), shade(top, 0.1)), rim, 1.5)
    for k in range(12):
        a = math.radians(k * 30)
        x, y2 = cx + math.cos(a) * 139, cy + math.sin(a) * 47
        p.ellipse((x - 4, y2 - 3, x + 4, y2 + 3), (140, 230, 255), (20, 80, 120, 255), 0.8)
    # a low wall on both sides frames the plaza and the corner buttons
    for side in (0, 1):
        x0 = 0 if side == 0 else W - 86
        p.rrect((x0 - 10 if side == 0 else x0, FIELD_BOTTOM + 4, x0 + 86 if side == 0 else W + 10, FIELD_BOTTOM + 22), 6,
                (shade(top, 0.15), shade(bottom, -0.15)), rim, 1.5, shadow=(0, 3, 3, 90))


def side_vignette(img):
    """Darkens the left and right edges a little, which keeps the eye on the middle lanes."""
    v = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(v)
    for x in range(40):
        a = int(60 * (1 - x / 40) ** 2)
        d.line([(x, 0), (x, H)], fill=a)
        d.line([(W - 1 - x, 0), (W - 1 - x, H)], fill=a)
    dark = Image.new("RGB", (W, H), (0, 0, 0))
    return Image.composite(dark, img, v)


def make(theme):
    t = THEMES[theme]
    base = trails(board(t, t["name"]), t, t["name"])
    p = Pic(W, H, 2)
    p.img = base.convert("RGBA").resize((W * 2, H * 2), Image.BICUBIC)
    lane_lines(p, t)
    field_details(p, theme, t)
    top_border(p, theme, t)
    plaza(p, theme, t)
    img = p.result().convert("RGB")
    return side_vignette(img)


def main(out):
    for theme in (1, 2, 3):
        save_jpg(make(theme), os.path.join(out, "game_bg%d.jpg" % theme))


if __name__ == "__main__":
    main(sys.argv[1])
