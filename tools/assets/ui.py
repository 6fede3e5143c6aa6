"""Drawing helpers for the front-end screens: labelled buttons, text pictures, wells, banners and
light rays, built on the shared kit in style.py so menus and battle share one look."""
import math
import os

from PIL import Image, ImageChops, ImageFilter

import icons
import style
from style import (BLUE_BTN, FONT_BOLD, FONT_COND, GOLD, GOLD_EDGE, GREEN_BTN, OUTLINE, PANEL, PANEL_EDGE, WHITE,
                   font, intersect, rgba, save_jpg, save_png, shade, subtract)


class Pic(style.Pic):
    """The shared picture, with rounded rectangles and ellipses outlined by drawing the larger shape
    instead of dilating the mask: the same look, many times faster on the big panels."""

    def _finish(self, m, outer, core, fill, edge, width, shadow, b, gloss):
        if shadow:
            self.shadow(outer, *shadow)
        if width > 0:
            self.paint(outer, edge)
        self.paint(m, fill, b)
        if gloss > 0:
            g = self.m_ellipse((b[0] + (b[2] - b[0]) * 0.08, b[1] + (b[3] - b[1]) * 0.04,
                                b[2] - (b[2] - b[0]) * 0.08, b[1] + (b[3] - b[1]) * 0.5))
            self.paint(intersect(g, core), (255, 255, 255, int(255 * gloss)))

    def rrect(self, b, r, fill, edge=OUTLINE, width=2.0, shadow=None, gloss=0.0, inner=None):
        if inner:
            return super().rrect(b, r, fill, edge, width, shadow, gloss, inner)
        m = self.m_rrect(b, r)
        outer = self.m_rrect((b[0] - width, b[1] - width, b[2] + width, b[3] + width), r + width) if width > 0 else m
        core = self.m_rrect((b[0] + 1.5, b[1] + 1.5, b[2] - 1.5, b[3] - 1.5), max(0, r - 1.5)) if gloss > 0 else m
        self._finish(m, outer, core, fill, edge, width, shadow, b, gloss)

    def ellipse(self, b, fill, edge=OUTLINE, width=2.0, shadow=None, gloss=0.0, inner=None):
        if inner:
            return super().ellipse(b, fill, edge, width, shadow, gloss, inner)
        m = self.m_ellipse(b)
        outer = self.m_ellipse((b[0] - width, b[1] - width, b[2] + width, b[3] + width)) if width > 0 else m
        core = self.m_ellipse((b[0] + 1.5, b[1] + 1.5, b[2] - 1.5, b[3] - 1.5)) if gloss > 0 else m
        self._finish(m, outer, core, fill, edge, width, shadow, b, gloss)

# Text colours of the menus: dark brown on cream panels, cream on dark wells.
INK = (92, 52, 26, 255)
INK_SOFT = (140, 96, 60, 255)
CREAM = (255, 246, 220, 255)
GREEN_TEXT = ((200, 255, 140), (70, 200, 50))
GREEN_EDGE = (20, 70, 10, 255)
TEAL_BTN = ((140, 240, 230), (20, 150, 160))
WELL = ((120, 78, 46), (160, 112, 70))
WELL_EDGE = (90, 52, 24, 255)


class Out:
    """Writes the pictures of one generator into the resources folder."""

    def __init__(self, root):
        self.root = root

    def png(self, name, pic):
        img = pic.result() if isinstance(pic, Pic) else pic
        save_png(img, os.path.join(self.root, name))

    def jpg(self, name, img):
        save_jpg(img, os.path.join(self.root, name))


def fit_size(text, size, max_w, path=FONT_BOLD, stroke=0.0):
    while size > 6:
        bb = font(size, path).getbbox(text, anchor="mm")
        if bb[2] - bb[0] + 2 * stroke <= max_w:
            break
        size -= 0.5
    return size


def text_pic(w, h, text, size, fill=WHITE, edge=OUTLINE, stroke=2.0, path=FONT_BOLD, shadow=(0, 2, 1.5, 140)):
    """A picture that is only a line of game text, centred and shrunk to fit."""
    p = Pic(w, h)
    p.text(text, (w / 2, h / 2), fit_size(text, size, w - 2 * stroke - 6, path, stroke), fill, edge, stroke, path,
           shadow)
    return p


def wrap(text, size, max_w, path=FONT_BOLD):
    f = font(size, path)
    lines, cur = [], ""
    for word in text.split():
        trial = (cur + " " + word).strip()
        if cur and f.getlength(trial) > max_w:
            lines.append(cur)
            cur = word
        else:
            cur = trial
    if cur:
        lines.append(cur)
    return lines


def paragraph(p, text, box, size, fill=INK, edge=None, stroke=0.0, path=FONT_BOLD, spacing=1.25, shadow=None):
    """Wrapped, centred lines of text inside the point box; the size shrinks until it fits."""
    w, h = box[2] - box[0], box[3] - box[1]
    while size > 7:
        lines = wrap(text, size, w - 2 * stroke, path)
        if len(lines) * size * spacing <= h:
            break
        size -= 0.5
    cy = (box[1] + box[3]) / 2 - (len(lines) - 1) * size * spacing / 2
    for i, line in enumerate(lines):
        p.text(line, ((box[0] + box[2]) / 2, cy + i * size * spacing), size, fill, edge or OUTLINE, stroke, path,
               shadow)


def well(p, b, r, fill=WELL, edge=WELL_EDGE, width=1.5, depth=50):
    """A recessed slot: darker inside, a soft inner shadow along its top edge."""
    p.rrect(b, r, fill, edge, width)
    top = intersect(p.m_rrect(b, r), p.m_rrect((b[0], b[1], b[2], b[1] + min(10, (b[3] - b[1]) / 2)), 0))
    p.paint(top, (0, 0, 0, depth))
    p.paint(p.m_rrect((b[0] + 4, b[3] - 3, b[2] - 4, b[3] - 1.5), 1.5), (255, 255, 255, 60))


def cream_panel(p, b, r=20, fill=PANEL, rim=((170, 108, 56), (110, 64, 30)), shadow=True):
    """The game's panel drawn into an existing picture: wooden rim, cream face, soft shadow."""
    p.rrect(b, r, rim, PANEL_EDGE, 2.5, shadow=(0, 5, 5, 130) if shadow else None)
    inner = (b[0] + 8, b[1] + 8, b[2] - 8, b[3] - 8)
    p.rrect(inner, max(4, r - 6), fill, (150, 100, 60, 255), 1.5)
    p.paint(p.m_rrect((inner[0] + 6, inner[1] + 4, inner[2] - 6, inner[1] + 34), 12), (255, 255, 255, 70))
    for x, y in ((b[0] + 14, b[1] + 14), (b[2] - 14, b[1] + 14), (b[0] + 14, b[3] - 14), (b[2] - 14, b[3] - 14)):
        p.ellipse((x - 4, y - 4, x + 4, y + 4), GOLD, GOLD_EDGE, 1.2, gloss=0.4)


def banner(p, text, cx, cy, w, h=50, colors=((255, 120, 90), (196, 40, 36)), size=26, tails=True,
           text_fill=GOLD):
    """A title ribbon with folded tails."""
    if tails:
        tail = [(cx - w / 2 - 22, cy - h / 2 + 10), (cx - w / 2 + 12, cy - h / 2 + 10),
                (cx - w / 2 + 12, cy + h / 2 + 10), (cx - w / 2 - 22, cy + h / 2 + 10), (cx - w / 2 - 8, cy + 10)]
        dark = shade(colors[1], -0.3)
        p.poly(tail, dark, OUTLINE, 2)
        p.poly([(2 * cx - x, y) for x, y in tail], dark, OUTLINE, 2)
    p.rrect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), 10, colors, OUTLINE, 2.2, shadow=(0, 3, 2, 110),
            gloss=0.25)
    p.text(text, (cx, cy + 1), fit_size(text, size, w - 24, FONT_BOLD, 2.5), text_fill, OUTLINE, 2.5)


def button(w, h, label=None, colors=GREEN_BTN, pressed=False, icon=None, icon_r=None, size=None, r=None,
           text_fill=WHITE, sub=None):
    """A glossy button with an optional icon on the left of its label (or alone when no label)."""
    p = Pic(w, h)
    top, bottom = colors
    if pressed:
        top, bottom = shade(top, -0.2), shade(bottom, -0.2)
    dy = 2 if pressed else 0
    r = r if r is not None else min(h / 2.6, 22)
    b = (4, 3 + dy, w - 4, h - 7 + dy)
    p.rrect((b[0], b[1] + 4, b[2], b[3] + 4 - dy), r, shade(bottom, -0.45), OUTLINE, 2.2, shadow=(0, 2, 2, 110))
    p.rrect(b, r, (top, bottom), OUTLINE, 2.2, gloss=0.18 if pressed else 0.35)
    cy = (b[1] + b[3]) / 2
    tx0, tx1 = b[0] + 10, b[2] - 10
    if icon:
        ir = icon_r or (b[3] - b[1]) * 0.32
        ix = (w / 2) if not label else b[0] + 12 + ir
        icon(p, ix, cy, ir)
        if label:
            tx0 = ix + ir + 4
    if label:
        size = size or min((b[3] - b[1]) * 0.5, 30)
        ty = cy + 1 if not sub else cy - size * 0.28
        size = fit_size(label, size, tx1 - tx0, FONT_BOLD, size / 10)
        p.text(label, ((tx0 + tx1) / 2, ty), size, text_fill, OUTLINE, max(1.5, size / 10))
        if sub:
            ss = fit_size(sub, size * 0.55, tx1 - tx0, FONT_BOLD, 1.5)
            p.text(sub, ((tx0 + tx1) / 2, ty + size * 0.78), ss, (255, 248, 200), OUTLINE, 1.5)
    return p


def round_icon_button(d, icon, colors=BLUE_BTN, pressed=False, scale=0.6):
    """A round button with a cream rim and an icon drawn by icon(p, cx, cy, r)."""
    p = Pic(d, d)
    c = d / 2
    top, bottom = colors
    if pressed:
        top, bottom = shade(top, -0.22), shade(bottom, -0.22)
    R = d / 2 - 4
    p.ellipse((c - R, c - R + 1, c + R, c + R + 1), ((255, 250, 230), (206, 172, 120)), OUTLINE, 2.2,
              shadow=(0, 2, 2, 120))
    r2 = R - 5
    off = 1 if pressed else 0
    p.ellipse((c - r2, c - r2 + off, c + r2, c + r2 + off), (top, bottom), shade(bottom, -0.5), 1.2,
              gloss=0.12 if pressed else 0.3)
    icon(p, c, c + off, r2 * scale)
    return p


def close_button(d):
    """The round red cross that closes a screen or a pop-up, at any size."""
    return round_icon_button(d, lambda p, x, y, r: icons.cross(p, x, y, r * 0.9, ((255, 255, 255), (236, 236, 236)),
                                                             OUTLINE), style.RED_BTN, scale=0.55)


def icon_pic(w, h, icon, r=None, glow=None):
    """One icon centred in a picture of w x h, optionally on a soft glow."""
    p = Pic(w, h)
    r = r or min(w, h) * 0.4
    if glow:
        p.glow(p.m_ellipse((w / 2 - r * 0.9, h / 2 - r * 0.9, w / 2 + r * 0.9, h / 2 + r * 0.9)), glow, r * 0.3, 150)
    icon(p, w / 2, h / 2, r)
    return p


def rays(d, n=12, color=(255, 236, 150), alpha=150, inner=0.08, spread=0.45, blur=2.0, ss=2):
    """Soft light rays around the centre of a d x d picture (the turning lights behind prizes)."""
    p = Pic(d, d, ss)
    c = d / 2
    R = d / 2
    for i in range(n):
        a = 2 * math.pi * i / n
        da = math.pi / n * spread
        pts = [(c + R * inner * math.cos(a), c + R * inner * math.sin(a)),
               (c + R * math.cos(a - da), c + R * math.sin(a - da)),
               (c + R * math.cos(a + da), c + R * math.sin(a + da))]
        p.paint(p.m_poly(pts), (255, 255, 255, 255))
    img = p.img
    # fade the rays towards the rim, then tint
    mask = Image.radial_gradient("L").resize(img.size)
    mask = mask.point(lambda v: max(0, 255 - v * 255 // 200))
    a = Image.composite(img.getchannel("A"), Image.new("L", img.size, 0), mask)
    a = ImageChops.multiply(a, mask)
    if blur:
        a = a.filter(ImageFilter.GaussianBlur(blur * ss))
    a = a.point(lambda v: v * alpha // 255)
    layer = Image.new("RGBA", img.size, rgba(color))
    layer.putalpha(a)
    p.img = layer
    glow = Image.new("RGBA", img.size, rgba(color))
    ga = mask.point(lambda v: max(0, v - 120) * alpha // 255)
    glow.putalpha(ga)
    p.img.alpha_composite(glow)
    return p


def times_sign(p, cx, cy, r, fill=((255, 255, 255), (255, 230, 150)), edge=OUTLINE):
    t = r * 0.36
    for a in (45, 135):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        p.line([(cx - r * ca, cy - r * sa), (cx + r * ca, cy + r * sa)], t, fill, edge, max(1.2, r / 7))


def stars_row(p, cx, cy, n, r, gap):
    """n gold stars out of three in a slight arc, empty ones as dark sockets."""
    for i in range(3):
        x = cx + (i - 1) * gap
        y = cy + (0 if i == 1 else r * 0.25)
        if i < n:
            p.star(x, y, r, GOLD, GOLD_EDGE, max(1.2, r / 7), shadow=(0, 1, 1, 100))
        else:
            p.star(x, y, r, ((120, 100, 90), (80, 64, 56)), (50, 36, 30, 255), max(1.2, r / 7))


ICONS = {
    "battery": icons.battery, "hp": icons.hp_cross, "energy": icons.bolt, "time": icons.clock, "bomb": icons.bomb,
    "stamina": icons.stamina, "revival": icons.revival, "chip1": icons.crystal_chip, "chip2": icons.energy_chip,
    "coin": icons.coin, "coins": icons.coins, "potion": icons.potion, "gift": icons.gift, "gem": icons.gem,
}

__all__ = ["Pic", "Out", "text_pic", "paragraph", "well", "cream_panel", "banner", "button", "round_icon_button",
           "icon_pic", "rays", "times_sign", "stars_row", "ICONS", "INK", "CREAM", "FONT_COND"]


def tile_button(w, h, label, colors=GREEN_BTN, icon=None, pressed=False, size=None):
    """A square-ish button with its icon above a short label."""
    p = Pic(w, h)
    top, bottom = colors
    if pressed:
        top, bottom = shade(top, -0.2), shade(bottom, -0.2)
    dy = 2 if pressed else 0
    b = (4, 3 + dy, w - 4, h - 7 + dy)
    r = min(w, h) * 0.22
    p.rrect((b[0], b[1] + 4, b[2], b[3] + 4 - dy), r, shade(bottom, -0.45), OUTLINE, 2.2, shadow=(0, 2, 2, 110))
    p.rrect(b, r, (top, bottom), OUTLINE, 2.2, gloss=0.18 if pressed else 0.3)
    bh = b[3] - b[1]
    if icon:
        icon(p, w / 2, b[1] + bh * 0.38, bh * 0.22)
    size = size or bh * 0.22
    size = fit_size(label, size, w - 20, FONT_BOLD, 2)
    p.text(label, (w / 2, b[1] + bh * 0.78), size, WHITE, OUTLINE, max(1.5, size / 9))
    return p


def pressed_pair(make):
    """The normal and pressed looks of one button, from make(pressed)."""
    return make(False), make(True)


def touch_overlay(w, h, r, pressed, rim_alpha):
    """A clear touch area laid over a card: a faint rim at rest; pressed, it darkens the card and lights
    the rim."""
    p = Pic(w, h)
    b = (3, 3, w - 3, h - 3)
    if pressed:
        p.paint(p.m_rrect(b, r), (40, 20, 0, 80))
        outline_rrect(p, b, r, 3, (255, 220, 90, 230))
    else:
        outline_rrect(p, b, r, 1.5, (255, 255, 255, rim_alpha))
    return p


def outline_rrect(p, b, r, width, color):
    """Only the rim of a rounded rectangle, the inside left as it is."""
    outer = p.m_rrect(b, r)
    inner = p.m_rrect((b[0] + width, b[1] + width, b[2] - width, b[3] - width), max(0, r - width))
    p.paint(subtract(outer, inner), color)
