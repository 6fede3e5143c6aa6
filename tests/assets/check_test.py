"""The asset check against small resource folders: a complete one passes, and each kind of fault
is reported under its manifest section."""
import io
import os
import plistlib
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "assets"))
import check  # noqa: E402

GLYPH_W, GLYPH_H = 4, 5


def png(width, height, visible=lambda x, y: True):
    """An RGBA PNG, white where visible(x, y), transparent elsewhere; rows use the Sub filter
    so that the check's decoder meets a filtered file."""
    rows = bytearray()
    for y in range(height):
        line = bytearray()
        for x in range(width):
            line += bytes((255, 255, 255, 255)) if visible(x, y) else bytes(4)
        rows.append(1)
        rows += bytes((line[i] - (line[i - 4] if i >= 4 else 0)) & 0xFF for i in range(len(line)))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6,
                                                               0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


def particle():
    data = {key: 1.0 for key in check.PARTICLE_KEYS + check.PARTICLE_MODE_KEYS[0]}
    data.update(emitterType=0, maxParticles=10, blendFuncSource=0x0302,
                blendFuncDestination=1, textureFileName="dot.png")
    return data


def atlas(frames):
    return {"frames": {name: {"frame": rect, "offset": "{0,0}", "rotated": False,
                              "sourceColorRect": "{{0,0},{8,8}}", "sourceSize": "{8,8}"}
                       for name, rect in frames.items()},
            "metadata": {"format": 2, "textureFileName": "walk.png"}}


MANIFEST = f"""\
# header

# pictures
file panel.png

# fonts
font digits.png {GLYPH_W} {GLYPH_H}

# atlases
atlas walk.plist walk.png
frame walk.plist walk_1.png

# particles
file dot.png
particle glow.plist

# system font
truetype fonts/sans.ttf

# sounds
sound music/click.ogg

# texts
strings strings.xml tips1
"""


class AssetCheck(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        self.write("manifest.txt", MANIFEST.encode())
        self.write("panel.png", png(6, 4))
        self.write("digits.png", png(11 * GLYPH_W, GLYPH_H, lambda x, y: x % GLYPH_W == 1))
        self.write("walk.png", png(16, 8))
        self.write("walk.plist", plistlib.dumps(atlas({"walk_1.png": "{{0,0},{8,8}}"})))
        self.write("dot.png", png(4, 4))
        self.write("glow.plist", plistlib.dumps(particle()))
        self.write("fonts/sans.ttf", b"\x00\x01\x00\x00" + bytes(60))
        self.write("strings.xml", plistlib.dumps({"tips1": "Build walls."}))
        os.makedirs(self.path("music"))
        subprocess.run(["sox", "-n", "-r", "22050", self.path("music/click.ogg"), "synth", "0.05",
                        "sine", "880"], check=True)

    def path(self, name):
        return os.path.join(self.root, name)

    def write(self, name, data):
        os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
        with open(self.path(name), "wb") as f:
            f.write(data)

    def run_check(self):
        out = io.StringIO()
        with redirect_stdout(out):
            status = check.main(["check.py", self.root])
        return status, out.getvalue()

    def test_complete_folder_passes(self):
        status, out = self.run_check()
        self.assertEqual(status, 0, out)
        self.assertIn("all 9 manifest entries", out)

    def test_each_fault_is_reported_in_its_section(self):
        faults = [
            ("missing picture", lambda: os.remove(self.path("panel.png")),
             "[pictures]", "missing (1): panel.png"),
            ("font of the wrong width", lambda: self.write("digits.png", png(40, GLYPH_H)),
             "[fonts]", "digits.png: is 40 x 5; 11 glyphs of 4 x 5 need 44 x 5"),
            ("font with an empty glyph cell",
             lambda: self.write("digits.png", png(11 * GLYPH_W, GLYPH_H,
                                                  lambda x, y: x < 10 * GLYPH_W)),
             "[fonts]", "digits.png: has no visible glyph in the cell of :"),
            ("frame missing from its atlas",
             lambda: self.write("walk.plist",
                                plistlib.dumps(atlas({"walk_2.png": "{{0,0},{8,8}}"}))),
             "[atlases]", "walk.plist: lacks frame walk_1.png"),
            ("frame outside its texture",
             lambda: self.write("walk.plist",
                                plistlib.dumps(atlas({"walk_1.png": "{{12,0},{8,8}}"}))),
             "[atlases]", "lies outside the 16 x 8 texture"),
            ("whole atlas missing",
             lambda: (os.remove(self.path("walk.plist")), os.remove(self.path("walk.png"))),
             "[atlases]", "missing (1): walk.{plist,png}"),
            ("particle without a key",
             lambda: self.write("glow.plist", plistlib.dumps(
                 {k: v for k, v in particle().items() if k != "speed"})),
             "[particles]", "glow.plist: key speed missing or not a number"),
            ("particle texture missing", lambda: os.remove(self.path("dot.png")),
             "[particles]", "missing (1): dot.png"),
            ("font file that is not TrueType", lambda: self.write("fonts/sans.ttf", b"<html>"),
             "[system font]", "fonts/sans.ttf: is not a TrueType or OpenType font"),
            ("sound that does not decode",
             lambda: self.write("music/click.ogg", b"OggS" + bytes(200)),
             "[sounds]", "music/click.ogg: does not decode"),
            ("text key missing", lambda: self.write("strings.xml", plistlib.dumps({"tips2": "x"})),
             "[texts]", "strings.xml: lacks a text for key tips1"),
        ]
        for title, damage, section, message in faults:
            with self.subTest(title):
                self.setUp()
                damage()
                status, out = self.run_check()
                self.assertEqual(status, 1, out)
                self.assertIn(section, out)
                block = out[out.index(section):].split("\n[")[0]
                self.assertIn(message, block)


if __name__ == "__main__":
    unittest.main()
