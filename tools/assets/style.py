"""Shared drawing kit for the game's pictures.

Everything is drawn on a canvas SS times larger than the final picture and box-filtered down,
which gives clean anti-aliased edges without any of Pillow's per-primitive quirks. Coordinates
passed to the helpers are in final-picture points; the helpers scale them.
"""
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
FONT_COND = os.path.join(FONT_DIR, "DejaVuSansCondensed-Bold.ttf")
FONT_SERIF = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")

# One palette for the whole game.
OUTLINE = (38, 24, 18, 255)
DARK = (52, 34, 26, 255)
WHITE = (255, 255, 255, 255)
GOLD = ((255, 236, 130), (240, 168, 30))
GOLD_EDGE = (122, 64, 10, 255)
ICE = ((220, 252, 255), (70, 190, 235))
ICE_EDGE = (20, 84, 130, 255)
FIRE = ((255, 224, 90), (230, 70, 20))
FIRE_EDGE = (120, 26, 8, 255)
WOOD = ((196, 132, 72), (116, 70, 32))
WOOD_EDGE = (60, 34, 14, 255)
LEAF = ((150, 220, 90), (50, 140, 40))
PANEL = ((255, 243, 214), (236, 204, 150))
PANEL_EDGE = (110, 62, 30, 255)
PANEL_DARK = ((92, 64, 48), (58, 38, 28))
BLUE_BTN = ((120, 210, 255), (30, 110, 210))
GREEN_BTN = ((170, 240, 90), (50, 160, 40))
ORANGE_BTN = ((255, 214, 90), (240, 120, 20))
RED_BTN = ((255, 140, 120), (200, 40, 30))
PURPLE_BTN = ((220, 160, 255), (120, 60, 200))
GREY_BTN = ((200, 200, 200), (120, 120, 120))


def rgba(c, a=255):
    return tuple(c[:3]) + ((c[3],) if len(c) > 3 else (a,))


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(3)) + (255,)


def shade(c, f):
    """f > 0 lightens towards white, f < 0 darkens towards black."""
    if f >= 0:
        return mix(c, (255, 255, 255), f)
    return mix(c, (0, 0, 0), -f)


def rng(*key):
    """A random generator seeded from a key, so every picture is the same on every run."""
    seed = 0
    for part in key:
        for ch in str(part):
            seed = (seed * 131 + ord(ch)) % (2 ** 31)
    return random.Random(seed)


_fonts = {}


def font(size, path=FONT_BOLD):
    key = (path, int(size))
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, max(1, int(size)))
    return _fonts[key]


class Mask:
    """A coverage mask placed on a canvas: an L image and its offset in canvas pixels."""
    __slots__ = ("im", "x", "y")

    def __init__(self, im, x, y):
        self.im, self.x, self.y = im, int(x), int(y)

    @property
    def rect(self):
        return (self.x, self.y, self.x + self.im.size[0], self.y + self.im.size[1])


def _combine(a, b, op):
    x0, y0 = min(a.x, b.x), min(a.y, b.y)
    x1, y1 = max(a.rect[2], b.rect[2]), max(a.rect[3], b.rect[3])
    ia = Image.new("L", (x1 - x0, y1 - y0), 0)
    ib = Image.new("L", (x1 - x0, y1 - y0), 0)
    ia.paste(a.im, (a.x - x0, a.y - y0))
    ib.paste(b.im, (b.x - x0, b.y - y0))
    return Mask(op(ia, ib), x0, y0)


def union(a, b):
    return _combine(a, b, ImageChops.lighter)


def intersect(a, b):
    return _combine(a, b, ImageChops.multiply)


def subtract(a, b):
    return _combine(a, b, ImageChops.subtract)


class Pic:
    """A picture of w x h points, drawn SS times larger."""

    def __init__(self, w, h, ss=SS, bg=(0, 0, 0, 0)):
        self.w, self.h, self.ss = int(w), int(h), ss
        self.img = Image.new("RGBA", (self.w * ss, self.h * ss), bg)

    # --- geometry -------------------------------------------------------------------------
    def s(self, v):
        return v * self.ss

    def _canvas(self, b, pad=2):
        """A blank local mask covering the point box b, and a function mapping points into it."""
        x0 = int(math.floor(b[0] * self.ss)) - pad
        y0 = int(math.floor(b[1] * self.ss)) - pad
        x1 = int(math.ceil(b[2] * self.ss)) + pad
        y1 = int(math.ceil(b[3] * self.ss)) + pad
        im = Image.new("L", (max(1, x1 - x0), max(1, y1 - y0)), 0)
        return im, x0, y0

    def _local_box(self, b, x0, y0):
        return [b[0] * self.ss - x0, b[1] * self.ss - y0, b[2] * self.ss - 1 - x0, b[3] * self.ss - 1 - y0]

    # --- masks ----------------------------------------------------------------------------
    def m_rrect(self, b, r):
        im, x0, y0 = self._canvas(b)
        r = max(0, min(r, (b[2] - b[0]) / 2, (b[3] - b[1]) / 2))
        ImageDraw.Draw(im).rounded_rectangle(self._local_box(b, x0, y0), radius=r * self.ss, fill=255)
        return Mask(im, x0, y0)

    def m_ellipse(self, b):
        im, x0, y0 = self._canvas(b)
        ImageDraw.Draw(im).ellipse(self._local_box(b, x0, y0), fill=255)
        return Mask(im, x0, y0)

    def m_poly(self, points):
        xs = [q[0] for q in points]
        ys = [q[1] for q in points]
        im, x0, y0 = self._canvas((min(xs), min(ys), max(xs), max(ys)))
        ImageDraw.Draw(im).polygon([(x * self.ss - x0, y * self.ss - y0) for x, y in points], fill=255)
        return Mask(im, x0, y0)

    def m_line(self, points, width):
        xs = [q[0] for q in points]
        ys = [q[1] for q in points]
        h = width / 2 + 1
        im, x0, y0 = self._canvas((min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))
        d = ImageDraw.Draw(im)
        p = [(x * self.ss - x0, y * self.ss - y0) for x, y in points]
        if len(p) > 1:
            d.line(p, fill=255, width=max(1, int(width * self.ss)), joint="curve")
        r = width * self.ss / 2
        for x, y in p:
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return Mask(im, x0, y0)

    def m_text(self, text, center, size, path=FONT_BOLD, stroke=0, anchor="mm"):
        f = font(size * self.ss, path)
        sw = int(stroke * self.ss)
        cx, cy = center[0] * self.ss, center[1] * self.ss
        bb = f.getbbox(text, anchor=anchor, stroke_width=sw)
        pad = 4
        x0, y0 = int(cx + bb[0]) - pad, int(cy + bb[1]) - pad
        im = Image.new("L", (int(bb[2] - bb[0]) + 2 * pad + 2, int(bb[3] - bb[1]) + 2 * pad + 2), 0)
        ImageDraw.Draw(im).text((cx - x0, cy - y0), text, font=f, fill=255, anchor=anchor, stroke_width=sw, stroke_fill=255)
        return Mask(im, x0, y0)

    def grow(self, m, r):
        """Dilates a mask by r points (outline of an arbitrary shape)."""
        px = int(round(r * self.ss))
        if px <= 0:
            return m
        im = Image.new("L", (m.im.size[0] + 2 * px, m.im.size[1] + 2 * px), 0)
        im.paste(m.im, (px, px))
        left = px
        while left > 0:
            step = min(left, 3)
            im = im.filter(ImageFilter.MaxFilter(2 * step + 1))
            left -= step
        return Mask(im, m.x - px, m.y - px)

    def shrink(self, m, r):
        px = int(round(r * self.ss))
        im = m.im
        while px > 0:
            step = min(px, 3)
            im = im.filter(ImageFilter.MinFilter(2 * step + 1))
            px -= step
        return Mask(im, m.x, m.y)

    # --- painting -------------------------------------------------------------------------
    def _composite(self, layer, x, y):
        W, H = self.img.size
        cx0, cy0 = max(0, x), max(0, y)
        cx1, cy1 = min(W, x + layer.size[0]), min(H, y + layer.size[1])
        if cx0 >= cx1 or cy0 >= cy1:
            return
        part = layer.crop((cx0 - x, cy0 - y, cx1 - x, cy1 - y))
        self.img.alpha_composite(part, (cx0, cy0))

    def paint(self, m, fill, bbox=None, horizontal=False):
        """Fills a mask with a colour or a gradient (a tuple of colour stops from top to bottom)."""
        w, h = m.im.size
        if isinstance(fill[0], (tuple, list)):
            b = bbox or self._bbox(m)
            layer = self._gradient(fill, b, m, horizontal)
        else:
            layer = Image.new("RGBA", (w, h), rgba(fill))
        layer.putalpha(ImageChops.multiply(layer.getchannel("A"), m.im))
        self._composite(layer, m.x, m.y)

    def _bbox(self, m):
        b = m.im.getbbox() or (0, 0, 1, 1)
        return ((b[0] + m.x) / self.ss, (b[1] + m.y) / self.ss, (b[2] + m.x) / self.ss, (b[3] + m.y) / self.ss)

    def _gradient(self, stops, b, m, horizontal):
        stops = [rgba(c) for c in stops]
        w, h = m.im.size
        n = w if horizontal else h
        start = (b[0] if horizontal else b[1]) * self.ss
        span = max(1.0, ((b[2] - b[0]) if horizontal else (b[3] - b[1])) * self.ss)
        origin = m.x if horizontal else m.y
        col = Image.new("RGBA", (n, 1) if horizontal else (1, n))
        data = []
        last = len(stops) - 1
        for i in range(n):
            t = min(1.0, max(0.0, (origin + i + 0.5 - start) / span)) * last
            k = min(int(t), last - 1) if last > 0 else 0
            f = t - k
            a, c = stops[k], stops[min(k + 1, last)]
            data.append(tuple(int(round(a[j] + (c[j] - a[j]) * f)) for j in range(4)))
        col.putdata(data)
        return col.resize((w, h), Image.NEAREST)

    def shadow(self, m, dx=0, dy=3, blur=4, alpha=120, color=(0, 0, 0)):
        pad = int(blur * self.ss * 2.5) + 2
        im = Image.new("L", (m.im.size[0] + 2 * pad, m.im.size[1] + 2 * pad), 0)
        im.paste(m.im, (pad, pad))
        if blur > 0:
            im = im.filter(ImageFilter.GaussianBlur(blur * self.ss))
        im = im.point(lambda v: v * alpha // 255)
        layer = Image.new("RGBA", im.size, rgba(color))
        layer.putalpha(im)
        self._composite(layer, m.x - pad + int(dx * self.ss), m.y - pad + int(dy * self.ss))

    def glow(self, m, color, blur=6, alpha=200):
        self.shadow(m, 0, 0, blur, alpha, color)

    def shape(self, m, fill, edge=OUTLINE, width=2.0, shadow=None, bbox=None, gloss=0.0, inner=None):
        """Outlined, optionally shadowed and glossy shape: the basic sticker look of the game."""
        outer = self.grow(m, width) if width > 0 else m
        if shadow:
            self.shadow(outer, *shadow)
        if width > 0:
            self.paint(outer, edge)
        self.paint(m, fill, bbox)
        if inner:
            self.paint(subtract(m, self.shrink(m, inner[0])), inner[1])
        if gloss > 0:
            b = bbox or self._bbox(m)
            g = self.m_ellipse((b[0] + (b[2] - b[0]) * 0.08, b[1] + (b[3] - b[1]) * 0.04,
                                b[2] - (b[2] - b[0]) * 0.08, b[1] + (b[3] - b[1]) * 0.5))
            g = intersect(g, self.shrink(m, 1.5))
            self.paint(g, (255, 255, 255, int(255 * gloss)))

    # --- common shapes ----------------------------------------------------------------------
    def rrect(self, b, r, fill, edge=OUTLINE, width=2.0, shadow=None, gloss=0.0, inner=None):
        self.shape(self.m_rrect(b, r), fill, edge, width, shadow, b, gloss, inner)

    def ellipse(self, b, fill, edge=OUTLINE, width=2.0, shadow=None, gloss=0.0, inner=None):
        self.shape(self.m_ellipse(b), fill, edge, width, shadow, b, gloss, inner)

    def poly(self, points, fill, edge=OUTLINE, width=2.0, shadow=None, gloss=0.0):
        self.shape(self.m_poly(points), fill, edge, width, shadow, None, gloss)

    def line(self, points, w, fill, edge=OUTLINE, width=1.5):
        self.shape(self.m_line(points, w), fill, edge, width)

    def text(self, s, center, size, fill=WHITE, edge=OUTLINE, stroke=2.0, path=FONT_BOLD, shadow=(0, 2, 1.5, 140),
             max_w=None, anchor="mm"):
        """Game text: gradient or plain fill, thick outline, small drop shadow. Shrinks to max_w."""
        while max_w and size > 6:
            bb = font(size, path).getbbox(s, anchor=anchor)
            if bb[2] - bb[0] + 2 * stroke <= max_w:
                break
            size -= 1
        body = self.m_text(s, center, size, path, 0, anchor)
        outer = self.m_text(s, center, size, path, stroke, anchor) if stroke > 0 else body
        if shadow:
            self.shadow(outer, *shadow)
        if stroke > 0:
            self.paint(outer, edge)
        self.paint(body, fill, self._bbox(body))
        return size

    def star(self, cx, cy, r, fill=GOLD, edge=GOLD_EDGE, width=2.0, inner=0.48, shadow=None, gloss=0.3, rot=0):
        pts = []
        for i in range(10):
            a = math.radians(-90 + 36 * i + rot)
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.shape(self.m_poly(pts), fill, edge, width, shadow, (cx - r, cy - r, cx + r, cy + r), gloss)

    def paste(self, other, x, y):
        """Pastes another picture (a Pic of the same SS, or a full-size RGBA image) at (x, y) points."""
        im = other.img if isinstance(other, Pic) else other
        self._composite(im, int(x * self.ss), int(y * self.ss))

    def paste_image(self, im, cx, cy):
        """Pastes a supersampled RGBA image centred on (cx, cy) points."""
        self._composite(im, int(cx * self.ss - im.size[0] / 2), int(cy * self.ss - im.size[1] / 2))

    def result(self):
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.BOX)
        return small.convert("RGBA")


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=False, compress_level=9)


def save_jpg(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, "JPEG", quality=90, optimize=True, progressive=False, subsampling=0)


# --- buttons and panels ---------------------------------------------------------------------------

def panel(w, h, fill=PANEL, edge=PANEL_EDGE, r=22, header=None, pad=6):
    """A rounded cream panel with a wooden rim and a soft shadow; header draws a title ribbon."""
    p = Pic(w, h)
    b = (pad, pad - 2, w - pad, h - pad)
    p.rrect(b, r, ((150, 92, 46), (98, 56, 26)), edge, 2.5, shadow=(0, 4, 4, 130))
    p.rrect((b[0] + 7, b[1] + 7, b[2] - 7, b[3] - 7), r - 6, fill, (150, 100, 60, 255), 1.5)
    # a faint inner glow near the top so the panel does not look flat
    p.paint(p.m_rrect((b[0] + 12, b[1] + 10, b[2] - 12, b[1] + 40), 12), (255, 255, 255, 60))
    if header:
        ribbon(p, header, w / 2, b[1] + 28, min(w - 40, 320))
    return p


def ribbon(p, text, cx, cy, w, colors=((255, 120, 90), (196, 40, 36)), size=24):
    h = 46
    tail = [(cx - w / 2 - 18, cy - h / 2 + 8), (cx - w / 2 + 10, cy - h / 2 + 8), (cx - w / 2 + 10, cy + h / 2 + 8),
            (cx - w / 2 - 18, cy + h / 2 + 8), (cx - w / 2 - 6, cy + 8)]
    p.poly(tail, (150, 30, 30), OUTLINE, 2)
    p.poly([(2 * cx - x, y) for x, y in tail], (150, 30, 30), OUTLINE, 2)
    p.rrect((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), 8, colors, OUTLINE, 2.2, gloss=0.25)
    p.text(text, (cx, cy + 1), size, GOLD, OUTLINE, 2.5, max_w=w - 20)


def button(w, h, label=None, colors=GREEN_BTN, size=None, r=None, pressed=False, icon=None, text_fill=WHITE):
    """A glossy pill button. pressed draws the darker, sunken look."""
    p = Pic(w, h)
    r = r if r is not None else min(h / 2.4, 24)
    top, bottom = colors
    if pressed:
        top, bottom = shade(top, -0.18), shade(bottom, -0.18)
    dy = 2 if pressed else 0
    b = (4, 3 + dy, w - 4, h - 6 + dy)
    p.rrect((b[0], b[1] + 3, b[2], b[3] + 3), r, shade(bottom, -0.45), OUTLINE, 2.2, shadow=(0, 2, 2, 110))
    p.rrect(b, r, (top, bottom), OUTLINE, 2.2, gloss=0.35 if not pressed else 0.18)
    if icon:
        icon(p, w / 2, (b[1] + b[3]) / 2)
    if label:
        size = size or min(h * 0.42, 30)
        p.text(label, (w / 2, (b[1] + b[3]) / 2 + 1), size, text_fill, OUTLINE, max(1.5, size / 11), max_w=w - 22)
    return p


def round_button(d, colors=BLUE_BTN, icon=None, pressed=False, rim=((255, 250, 230), (200, 170, 120))):
    """A round HUD button d points across with an icon drawn by icon(p, cx, cy, r)."""
    p = Pic(d, d)
    c = d / 2
    top, bottom = colors
    if pressed:
        top, bottom = shade(top, -0.22), shade(bottom, -0.22)
    R = d / 2 - 3
    p.ellipse((c - R, c - R + 1, c + R, c + R + 1), rim, OUTLINE, 2.2, shadow=(0, 2, 2, 120))
    r2 = R - 5
    off = 1 if pressed else 0
    p.ellipse((c - r2, c - r2 + off, c + r2, c + r2 + off), (top, bottom), shade(bottom, -0.5), 1.2, gloss=0.3 if not pressed else 0.12)
    if icon:
        icon(p, c, c + off, r2 * 0.62)
    return p


def dim(img, f=0.6):
    """A darker copy (pressed or disabled look) that keeps the alpha."""
    a = img.getchannel("A")
    rgb = img.convert("RGB").point(lambda v: int(v * f))
    out = rgb.convert("RGBA")
    out.putalpha(a)
    return out


def grey(img):
    a = img.getchannel("A")
    out = img.convert("L").convert("RGBA")
    out.putalpha(a)
    return out
