#!/usr/bin/env python3
"""The defensive bars: ice and wood (defensive.plist), ice-wood (defensive_ice_wood.plist) and the
animated fire bars of the three grades (defensive_fire_G.plist).

A bar spans two lanes: 180 x 40 points, its middle on the lattice point. The code cuts bars from
their left edge while the player drags them out, so every bar is drawn evenly along its length.
Grades grow visibly (more crystals, iron bands, hotter flames); the "_press" look is brighter with
a white rim.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageEnhance, ImageFilter  # noqa: E402

from atlas import write_atlas  # noqa: E402
from style import ICE_EDGE, OUTLINE, WOOD_EDGE, Pic, rng, shade, subtract  # noqa: E402

BAR_W, BAR_H = 180, 40
FIRE_FRAMES = 6


def pressed(img):
    """The touched look: brighter, with a white glow hugging the outline."""
    a = img.getchannel("A")
    glow = Image.new("RGBA", img.size, (255, 255, 255, 0))
    halo = a.filter(ImageFilter.MaxFilter(5)).filter(ImageFilter.GaussianBlur(1.2))
    glow.putalpha(halo.point(lambda v: min(255, int(v * 1.2))))
    out = glow
    bright = ImageEnhance.Brightness(img).enhance(1.22)
    out.alpha_composite(bright)
    return out


def ice_crystal(p, x, base, h, w, grade):
    tops = ((236, 252, 255), (140, 215, 245)) if grade < 3 else ((240, 250, 255), (90, 170, 250))
    p.poly([(x - w, base), (x - w * 0.55, base - h * 0.75), (x, base - h), (x + w * 0.55, base - h * 0.7), (x + w, base)], tops,
           ICE_EDGE, 1.4)
    p.paint(p.m_poly([(x - w * 0.55, base - 1), (x - w * 0.4, base - h * 0.7), (x, base - h * 0.92), (x - w * 0.1, base - 1)]),
            (255, 255, 255, 150))


def ice_bar(grade):
    p = Pic(BAR_W, BAR_H)
    r = rng("ice", grade)
    base = BAR_H - 9
    count = (7, 9, 11)[grade - 1]
    hmax = (20, 25, 29)[grade - 1]
    # the frozen slab under the crystals
    slab_top = ((220, 248, 255), (110, 200, 240)) if grade < 3 else ((200, 236, 255), (60, 140, 235))
    p.rrect((3, base - 9, BAR_W - 3, BAR_H - 3), 8, slab_top, ICE_EDGE, 1.8, shadow=(0, 2, 2, 90))
    step = (BAR_W - 24) / (count - 1)
    for k in range(count):
        x = 12 + k * step + r.uniform(-2, 2)
        h = hmax * (0.7 + 0.3 * (1 if k % 2 == 0 else 0.75)) + r.uniform(-2, 2)
        ice_crystal(p, x, base - 2, h, step * 0.55, grade)
    p.paint(p.m_rrect((10, base - 6, BAR_W - 10, base - 3), 1.5), (255, 255, 255, 170))
    if grade >= 2:
        for k in range(grade * 3):
            x = 14 + k * (BAR_W - 28) / (grade * 3 - 1)
            y = base + 2 + (k % 2) * 2
            p.paint(p.m_poly([(x, y - 3), (x + 1.2, y), (x, y + 3), (x - 1.2, y)]), (255, 255, 255, 230))
    if grade == 3:
        p.glow(p.m_rrect((3, base - 9, BAR_W - 3, BAR_H - 3), 8), (150, 220, 255), 3, 120)
    return p.result()


def stake(p, x, top, bottom, w, colors, edge):
    p.poly([(x - w / 2, bottom), (x - w / 2, top + w * 0.5), (x, top), (x + w / 2, top + w * 0.5), (x + w / 2, bottom)], colors,
           edge, 1.4)
    p.paint(p.m_rrect((x - w / 2 + 1.5, top + w * 0.6, x - w / 2 + 3.5, bottom - 2), 1), (255, 230, 180, 90))


def wood_bar(grade, icy=False):
    p = Pic(BAR_W, BAR_H)
    r = rng("wood", grade, icy)
    bottom = BAR_H - 4
    n = 12
    w = (BAR_W - 8) / n
    wood = ((200, 140, 80), (130, 80, 40)) if grade < 3 else ((170, 120, 80), (110, 70, 40))
    for k in range(n):
        x = 4 + w / 2 + k * w
        top = 4 + (k % 2) * 3 + r.uniform(0, 2)
        stake(p, x, top, bottom - 3, w - 1, (shade(wood[0], r.uniform(-0.08, 0.08)), wood[1]), WOOD_EDGE)
    # the cross beam that holds the stakes together
    p.rrect((2, 17, BAR_W - 2, 27), 4, ((160, 104, 56), (110, 66, 30)), WOOD_EDGE, 1.6, shadow=(0, 2, 2, 90))
    for x in range(14, BAR_W - 8, 26):
        p.ellipse((x - 2, 20, x + 2, 24), ((230, 230, 235), (140, 140, 150)), OUTLINE, 0.6)
    if grade >= 2:
        for x in (30, 90, 150):
            p.rrect((x - 4, 6, x + 4, bottom - 2), 1.5, ((200, 205, 215), (120, 125, 140)), OUTLINE, 1.2)
            p.ellipse((x - 2, 9, x + 2, 13), ((255, 255, 255), (170, 170, 180)), OUTLINE, 0.5)
    if grade == 3:
        p.rrect((2, bottom - 7, BAR_W - 2, bottom), 3, ((190, 190, 200), (120, 120, 134)), OUTLINE, 1.4)
        for x in range(10, BAR_W - 4, 20):
            p.ellipse((x - 2.5, bottom - 6, x + 2.5, bottom - 1), ((255, 236, 130), (230, 160, 30)), (120, 60, 10, 255), 0.6)
    if icy:
        frost = p.m_rrect((1, 1, BAR_W - 1, BAR_H - 1), 10)
        p.paint(frost, ((190, 245, 255, 70), (90, 200, 250, 110)))
        p.paint(subtract(frost, p.shrink(frost, 2)), (230, 252, 255, 230))
        for k in range(4 + grade * 2):
            x = 10 + k * (BAR_W - 20) / (3 + grade * 2)
            hh = 10 + (k % 3) * 3 + grade * 2
            p.poly([(x - 4, 4 + hh * 0.2), (x, 2 - hh * 0.15), (x + 4, 4 + hh * 0.2), (x, 8)], ((255, 255, 255), (170, 230, 250)),
                   ICE_EDGE, 0.9)
        p.paint(p.m_rrect((8, 4, BAR_W - 8, 8), 2), (255, 255, 255, 120))
    return p.result()


FIRE_COLOURS = {
    1: [(255, 120, 20), (255, 190, 40), (255, 245, 170)],
    2: [(220, 40, 10), (255, 120, 20), (255, 220, 90)],
    3: [(120, 60, 230), (70, 170, 255), (230, 250, 255)],
}


def flame_tongue(p, x, base, h, w, lean, colour):
    pts = []
    for i in range(25):
        t = i / 24
        y = base - h * t
        half = w * math.sin(math.pi * (1 - t) ** 0.8 * 0.98 + 0.02) * (1 - t) ** 0.3 * 0.5 + 0.2
        pts.append((x + lean * t * t - half, y))
    for i in range(24, -1, -1):
        t = i / 24
        y = base - h * t
        half = w * math.sin(math.pi * (1 - t) ** 0.8 * 0.98 + 0.02) * (1 - t) ** 0.3 * 0.5 + 0.2
        pts.append((x + lean * t * t + half, y))
    p.paint(p.m_poly(pts), colour)


def fire_bar(grade, frame):
    p = Pic(BAR_W, BAR_H)
    cols = FIRE_COLOURS[grade]
    base = BAR_H - 6
    phase = frame / FIRE_FRAMES * 2 * math.pi
    r = rng("fire", grade)
    tongues = [(8 + k * (BAR_W - 16) / 13, r.uniform(0, 2 * math.pi), r.uniform(0.8, 1.15)) for k in range(14)]
    hmax = (24, 28, 31)[grade - 1]
    # the embers line
    p.glow(p.m_rrect((4, base - 6, BAR_W - 4, base + 3), 4), cols[0], 4, 200)
    for layer, (scale, colour) in enumerate(((1.0, cols[0]), (0.72, cols[1]), (0.42, cols[2]))):
        for x, ph, s in tongues:
            h = hmax * s * scale * (0.78 + 0.22 * math.sin(phase + ph))
            lean = 4 * math.sin(phase * 2 + ph)
            flame_tongue(p, x, base + 1, h, 16 * scale + 3, lean, colour + (255,))
    p.rrect((4, base - 3, BAR_W - 4, base + 4), 3, ((120, 50, 30), (60, 24, 16)), OUTLINE, 1.2)
    for k in range(12):
        x = 10 + k * 14.5
        glow = 0.5 + 0.5 * math.sin(phase + k)
        p.paint(p.m_ellipse((x - 3, base - 1, x + 3, base + 2)), cols[1] + (int(120 + 120 * glow),))
    return p.result()


def main(out):
    frames = []
    for grade in (1, 2, 3):
        for kind, draw in (("ice", lambda g: ice_bar(g)), ("wood", lambda g: wood_bar(g))):
            img = draw(grade)
            frames.append(("defensive_%s_%d.png" % (kind, grade), img))
            frames.append(("defensive_%s_%d_press.png" % (kind, grade), pressed(img)))
    write_atlas(out, "defensive.plist", frames)
    frames = []
    for grade in (1, 2, 3):
        img = wood_bar(grade, icy=True)
        frames.append(("defensive_ice_wood_%d.png" % grade, img))
        frames.append(("defensive_ice_wood_%d_press.png" % grade, pressed(img)))
    write_atlas(out, "defensive_ice_wood.plist", frames)
    for grade in (1, 2, 3):
        frames = [("defensive_fire_%d_%d.png" % (grade, n + 1), fire_bar(grade, n)) for n in range(FIRE_FRAMES)]
        write_atlas(out, "defensive_fire_%d.plist" % grade, frames)


if __name__ == "__main__":
    main(sys.argv[1])
