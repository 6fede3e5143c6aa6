#!/usr/bin/env python3
"""Draws the engine demo's pictures and the engine tests' atlas fixtures.

    /usr/bin/python3 tools/engine-demo/make_assets.py

Writes resources/engine-demo/ and tests/fixtures/engine/ from nothing but Pillow, so the files are
the same bytes every run. The atlases are texture-packer property lists (format 2).
"""
import base64
import gzip
import io
import math
import os
import plistlib
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEMO = os.path.join(ROOT, "resources", "engine-demo")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "engine")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def rect(x, y, w, h):
    return "{{%d,%d},{%d,%d}}" % (x, y, w, h)


def pair(a, b):
    return "{%d,%d}" % (a, b)


def save_png(image, path):
    image.save(path, optimize=True)


class Atlas:
    """Packs pictures in one row per shelf; optionally trims transparent borders and turns
    pictures a quarter clockwise, as the usual packers do."""

    def __init__(self, width, height):
        self.image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        self.frames = {}
        self.x = self.y = self.shelf = 0

    def place(self, w, h):
        if self.x + w > self.image.width:
            self.x, self.y, self.shelf = 0, self.y + self.shelf + 2, 0
        pos = (self.x, self.y)
        self.x += w + 2
        self.shelf = max(self.shelf, h)
        return pos

    def add(self, name, picture, trim=False, rotate=False):
        ow, oh = picture.size
        box = picture.getbbox() if trim else (0, 0, ow, oh)
        box = box or (0, 0, 1, 1)
        cropped = picture.crop(box)
        cw, ch = cropped.size
        stored = cropped.transpose(Image.Transpose.ROTATE_270) if rotate else cropped
        x, y = self.place(*stored.size)
        self.image.paste(stored, (x, y))
        cx, cy = box[0] + cw / 2, box[1] + ch / 2
        self.frames[name] = {
            "frame": rect(x, y, cw, ch),
            "offset": pair(round(cx - ow / 2), round(oh / 2 - cy)),
            "rotated": rotate,
            "sourceColorRect": rect(box[0], box[1], cw, ch),
            "sourceSize": pair(ow, oh),
        }

    def write(self, folder, name):
        save_png(self.image, os.path.join(folder, name + ".png"))
        doc = {
            "frames": self.frames,
            "metadata": {
                "format": 2,
                "size": pair(*self.image.size),
                "textureFileName": name + ".png",
            },
        }
        with open(os.path.join(folder, name + ".plist"), "wb") as f:
            plistlib.dump(doc, f, sort_keys=True)


def ship(colour):
    im = Image.new("RGBA", (64, 96), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.polygon([(32, 2), (60, 90), (32, 72), (4, 90)], fill=colour, outline=(255, 255, 255, 255))
    d.ellipse((24, 30, 40, 46), fill=(250, 250, 255, 255))
    d.rectangle((28, 80, 36, 94), fill=(255, 160, 40, 255))
    return im


def gem(phase):
    """A gem that turns: four frames, each narrower or wider, with empty borders to trim."""
    im = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    half = [28, 18, 6, 18][phase]
    hue = [(80, 200, 255), (120, 160, 255), (200, 140, 255), (120, 160, 255)][phase]
    d.polygon([(32 - half, 32), (32, 6), (32 + half, 32), (32, 58)], fill=hue + (255,),
              outline=(255, 255, 255, 255))
    return im


def button(fill, text_colour):
    im = Image.new("RGBA", (200, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.rounded_rectangle((1, 1, 198, 62), radius=16, fill=fill, outline=(255, 255, 255, 255), width=3)
    font = ImageFont.truetype(FONT, 26)
    d.text((100, 32), "PLAY", font=font, fill=text_colour, anchor="mm")
    return im


def arrow():
    """An asymmetric picture (an up arrow with a mark on its left), so flips and rotations show."""
    im = Image.new("RGBA", (60, 80), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.polygon([(30, 0), (60, 30), (40, 30), (40, 80), (20, 80), (20, 30), (0, 30)], fill=(240, 200, 40, 255))
    d.rectangle((2, 60, 14, 78), fill=(220, 40, 40, 255))
    return im


def panel():
    im = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.rounded_rectangle((0, 0, 47, 47), radius=14, fill=(40, 90, 160, 235), outline=(230, 240, 255, 255), width=4)
    d.line((10, 8, 38, 8), fill=(150, 200, 255, 255), width=2)
    return im


def digits():
    """'0'..'9' then ':' in cells of 24 x 32."""
    im = Image.new("RGBA", (24 * 11, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    font = ImageFont.truetype(FONT, 28)
    for i, ch in enumerate("0123456789:"):
        d.text((i * 24 + 12, 16), ch, font=font, fill=(255, 255, 255, 255), anchor="mm",
               stroke_width=1, stroke_fill=(60, 60, 60, 255))
    return im


def spark():
    im = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    px = im.load()
    for y in range(32):
        for x in range(32):
            r = math.hypot(x - 15.5, y - 15.5) / 16
            a = max(0.0, 1 - r) ** 1.5
            px[x, y] = (255, 255, 255, int(a * 255))
    return im


def particle(**keys):
    base = {
        "maxParticles": 200, "duration": -1.0, "emitterType": 0,
        "angle": 90.0, "angleVariance": 20.0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.3,
        "startParticleSize": 24.0, "startParticleSizeVariance": 6.0,
        "finishParticleSize": 4.0, "finishParticleSizeVariance": 2.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "startColorRed": 1.0, "startColorGreen": 0.6, "startColorBlue": 0.1, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.1, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 0.1, "finishColorBlue": 0.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 12.0, "sourcePositionVariancey": 4.0,
        "gravityx": 0.0, "gravityy": 60.0, "speed": 140.0, "speedVariance": 30.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        "textureFileName": "spark.png",
    }
    base.update(keys)
    return base


def write_plist(doc, path):
    with open(path, "wb") as f:
        plistlib.dump(doc, f, sort_keys=True)


def demo():
    os.makedirs(DEMO, exist_ok=True)
    atlas = Atlas(512, 256)
    atlas.add("ship_blue.png", ship((60, 110, 230, 255)))
    atlas.add("ship_red.png", ship((220, 60, 60, 255)))
    atlas.add("arrow.png", arrow())
    for i in range(4):
        atlas.add("gem_%d.png" % i, gem(i), trim=True)
    atlas.add("button_normal.png", button((50, 140, 70, 255), (255, 255, 255, 255)))
    atlas.add("button_selected.png", button((90, 200, 110, 255), (255, 255, 200, 255)))
    atlas.add("button_disabled.png", button((110, 110, 110, 255), (180, 180, 180, 255)))
    atlas.write(DEMO, "demo_atlas")
    save_png(panel(), os.path.join(DEMO, "panel9.png"))
    save_png(digits(), os.path.join(DEMO, "digits.png"))
    save_png(spark(), os.path.join(DEMO, "spark.png"))
    write_plist(particle(), os.path.join(DEMO, "fire.plist"))
    write_plist(particle(emitterType=1, maxParticles=150, angleVariance=360.0, particleLifespan=2.0,
                         particleLifespanVariance=0.2, maxRadius=90.0, maxRadiusVariance=10.0, minRadius=10.0,
                         rotatePerSecond=120.0, rotatePerSecondVariance=20.0, startParticleSize=16.0,
                         finishParticleSize=6.0, startColorRed=0.3, startColorGreen=0.7, startColorBlue=1.0,
                         finishColorRed=0.8, finishColorGreen=0.3, finishColorBlue=1.0,
                         sourcePositionVariancex=0.0, sourcePositionVariancey=0.0),
                os.path.join(DEMO, "ring.plist"))
    write_plist({"animations": {"gem_turn": {
        "delayPerUnit": 0.12, "loops": -1, "restoreOriginalFrame": False,
        "frames": [{"spriteframe": "gem_%d.png" % i, "delayUnits": 1.0} for i in range(4)]}},
        "properties": {"format": 2, "spritesheets": ["engine-demo/demo_atlas.plist"]}},
        os.path.join(DEMO, "demo_animations.plist"))


def embedded_png(image):
    """The picture as particle designers embed it: PNG bytes, gzip-compressed, in base64."""
    png = io.BytesIO()
    image.save(png, format="PNG")
    return base64.b64encode(gzip.compress(png.getvalue(), mtime=0)).decode("ascii")


def fixtures():
    """A small atlas with one plain, one trimmed and one rotated-and-trimmed frame; the pictures
    the drawing tests render, and a particle file that carries its texture inline."""
    os.makedirs(FIXTURES, exist_ok=True)
    save_png(arrow(), os.path.join(FIXTURES, "arrow.png"))
    save_png(panel(), os.path.join(FIXTURES, "panel9.png"))
    save_png(digits(), os.path.join(FIXTURES, "digits.png"))
    write_plist(particle(textureFileName="burst_inline.png", textureImageData=embedded_png(spark()),
                         duration=-1.0, maxParticles=120, angleVariance=40.0, sourcePositionVariancex=30.0,
                         sourcePositionVariancey=10.0, gravityy=-80.0),
                os.path.join(FIXTURES, "burst.plist"))
    atlas = Atlas(128, 128)
    plain = Image.new("RGBA", (20, 10), (255, 0, 0, 255))
    trimmed = Image.new("RGBA", (40, 30), (0, 0, 0, 0))
    ImageDraw.Draw(trimmed).rectangle((4, 2, 27, 21), fill=(0, 255, 0, 255))
    turned = Image.new("RGBA", (30, 50), (0, 0, 0, 0))
    ImageDraw.Draw(turned).rectangle((10, 5, 29, 44), fill=(0, 0, 255, 255))
    ImageDraw.Draw(turned).rectangle((10, 5, 29, 14), fill=(255, 255, 0, 255))
    atlas.add("plain.png", plain)
    atlas.add("trimmed.png", trimmed, trim=True)
    atlas.add("turned.png", turned, trim=True, rotate=True)
    atlas.write(FIXTURES, "frames")


if __name__ == "__main__":
    demo()
    fixtures()
    sys.exit(0)
