"""Checks a resources folder against its manifest.txt.

Usage: check.py RESOURCES_DIR

Every manifest entry is verified (see the header of manifest.txt for the entry kinds). Problems
are listed by manifest section, missing names first on one wrapped line, and the exit status is 1
when there was any. Only the standard library and the sox command are used, so the check runs
wherever the game's tests run.
"""
import hashlib
import json
import os
import plistlib
import re
import struct
import subprocess
import sys
import textwrap
import zlib

FONT_GLYPHS = "0123456789:"
FONT_GLYPH_COUNT = len(FONT_GLYPHS)

# Keys the engine's particle loader reads from every particle file, and those it reads only for
# one emitter type (0 gravity, 1 radial).
PARTICLE_KEYS = [
    "maxParticles", "duration", "emitterType", "angle", "angleVariance",
    "particleLifespan", "particleLifespanVariance", "sourcePositionx", "sourcePositiony",
    "sourcePositionVariancex", "sourcePositionVariancey",
    "startParticleSize", "startParticleSizeVariance",
    "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "blendFuncSource", "blendFuncDestination",
] + [f"{when}Color{part}{variance}"
     for when in ("start", "finish")
     for part in ("Red", "Green", "Blue", "Alpha")
     for variance in ("", "Variance")]
PARTICLE_MODE_KEYS = {
    0: ["gravityx", "gravityy", "speed", "speedVariance", "radialAcceleration",
        "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance"],
    1: ["maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
        "rotatePerSecond", "rotatePerSecondVariance"],
}
# GL blend factors a particle file may name.
GL_BLEND_FACTORS = {0, 1, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0305, 0x0306, 0x0307, 0x0308}


class ImageError(Exception):
    pass


def image_size(path):
    """(width, height) of a PNG or baseline/progressive JPEG, read from its header."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        if data[12:16] != b"IHDR":
            raise ImageError("PNG without an IHDR chunk")
        width, height = struct.unpack(">II", data[16:24])
        if not data.rstrip(b"\0").endswith(b"IEND\xaeB`\x82"):
            raise ImageError("PNG is truncated (no IEND chunk)")
        return width, height
    if data[:2] == b"\xff\xd8":
        pos = 2
        while pos + 4 <= len(data):
            if data[pos] != 0xFF:
                raise ImageError("JPEG marker stream is corrupt")
            marker = data[pos + 1]
            length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD,
                          0xCE, 0xCF):
                height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
                return width, height
            pos += 2 + length
        raise ImageError("JPEG without a frame header")
    raise ImageError("neither PNG nor JPEG")


def png_alpha_columns(path):
    """For an 8-bit, non-interlaced PNG: per column, whether any pixel in it is visible.

    None for the PNG variants this reader does not decode (the size check still applies).
    """
    with open(path, "rb") as f:
        data = f.read()
    pos, header, palette_alpha, idat = 8, None, b"", []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"tRNS":
            palette_alpha = body
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    if header is None:
        return None
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if depth != 8 or interlace or channels is None:
        return None
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    visible = [False] * width
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + best) & 0xFF
        for x in range(width):
            pixel = line[x * channels:(x + 1) * channels]
            if colour in (4, 6):
                alpha = pixel[-1]
            elif colour == 3:
                alpha = palette_alpha[pixel[0]] if pixel[0] < len(palette_alpha) else 255
            else:
                alpha = 255 if any(pixel) else 0   # opaque greyscale or RGB: ink is non-black
            visible[x] = visible[x] or alpha > 24
        previous = line
    return visible


def parse_rect(text):
    numbers = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", text)]
    if len(numbers) != 4:
        raise ValueError(f"not a rectangle: {text!r}")
    return numbers


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []         # (section, name, message); message None: missing
        self.section = ""
        self.reported = set()      # names already reported missing
        self.atlas_frames = {}     # plist -> set of frame names, None when unreadable
        self.frame_owner = {}      # frame name -> first manifest atlas that defines it
        self.dictionaries = {}     # strings file -> dict, None when unreadable

    def problem(self, name, message=None):
        self.problems.append((self.section, name, message))

    def path(self, name):
        return os.path.join(self.root, name)

    def exists(self, name):
        if os.path.isfile(self.path(name)):
            return True
        if name not in self.reported:
            self.reported.add(name)
            self.problem(name)
        return False

    def image(self, name):
        if not self.exists(name):
            return None
        try:
            size = image_size(self.path(name))
        except (OSError, ImageError, struct.error) as error:
            self.problem(name, f"not a readable image ({error})")
            return None
        expected = "JPEG" if name.lower().endswith((".jpg", ".jpeg")) else "PNG"
        with open(self.path(name), "rb") as f:
            actual = "PNG" if f.read(4) == b"\x89PNG" else "JPEG"
        if expected != actual:
            self.problem(name, f"is a {actual} file behind a {expected} name")
        if size[0] == 0 or size[1] == 0:
            self.problem(name, f"has an empty size {size[0]} x {size[1]}")
            return None
        return size

    def plist(self, name):
        if not self.exists(name):
            return None
        try:
            with open(self.path(name), "rb") as f:
                return plistlib.load(f)
        except Exception as error:  # plistlib raises several unrelated types
            self.problem(name, f"not a property list ({error})")
            return None

    def check_file(self, name):
        self.image(name)

    def check_font(self, name, width, height):
        size = self.image(name)
        expected = (FONT_GLYPH_COUNT * int(width), int(height))
        if size and size != expected:
            self.problem(name, f"is {size[0]} x {size[1]}; {FONT_GLYPH_COUNT} glyphs of "
                               f"{width} x {height} need {expected[0]} x {expected[1]}")
            return
        columns = png_alpha_columns(self.path(name)) if size else None
        if columns:
            glyph = int(width)
            blank = [FONT_GLYPHS[n] for n in range(FONT_GLYPH_COUNT)
                     if not any(columns[n * glyph:(n + 1) * glyph])]
            if blank:
                self.problem(name, f"has no visible glyph in the cell of {' '.join(blank)}")

    def check_atlas(self, plist, texture):
        self.atlas_frames[plist] = None
        stem = os.path.splitext(plist)[0]
        if (os.path.splitext(texture)[0] == stem and not os.path.isfile(self.path(plist))
                and not os.path.isfile(self.path(texture))):
            self.problem(f"{stem}.{{plist,{os.path.splitext(texture)[1][1:]}}}")
            return
        data = self.plist(plist)
        size = self.image(texture)
        if data is None:
            return
        frames = data.get("frames") if isinstance(data, dict) else None
        if not isinstance(frames, dict):
            self.problem(plist, "has no frames dictionary")
            return
        named = data.get("metadata", {}).get("textureFileName")
        if named != texture:
            self.problem(plist, f"names texture {named!r}, expected {texture!r}")
        for frame, info in frames.items():
            self.check_frame_record(plist, frame, info, size)
            owner = self.frame_owner.setdefault(frame, plist)
            if owner != plist:
                self.problem(plist, f"frame {frame} is already defined by {owner}")
        self.atlas_frames[plist] = set(frames)

    def check_frame_record(self, plist, frame, info, texture_size):
        where = f"{plist} frame {frame}"
        try:
            x, y, w, h = parse_rect(info["frame"])
            parse_rect(info["sourceColorRect"])
            source = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", info["sourceSize"])]
            if len(source) != 2:
                raise ValueError("bad sourceSize")
        except (KeyError, TypeError, ValueError) as error:
            self.problem(where, f"incomplete record ({error})")
            return
        if info.get("rotated"):
            self.problem(where, "is rotated; partial texture rectangles would draw wrongly")
        if w <= 0 or h <= 0:
            self.problem(where, "is empty")
        if texture_size and (x < 0 or y < 0 or x + w > texture_size[0] or y + h > texture_size[1]):
            self.problem(where, f"rectangle {x:g},{y:g} {w:g} x {h:g} lies outside the "
                                f"{texture_size[0]} x {texture_size[1]} texture")

    def check_page(self, plist, texture):
        """A page packed from other atlases and pictures: sound records, every packed frame at its own
        size, and packed from the files as they are now."""
        data = self.plist(plist)
        size = self.image(texture)
        if data is None:
            return
        frames = data.get("frames", {})
        meta = data.get("metadata", {})
        if meta.get("textureFileName") != texture:
            self.problem(plist, f"names texture {meta.get('textureFileName')!r}, expected {texture!r}")
        for frame, info in frames.items():
            self.check_frame_record(plist, frame, info, size)
        sources = []
        for atlas in meta.get("packedAtlases", []):
            packed = self.plist(atlas)
            if packed is None:
                continue
            sources += [atlas, packed.get("metadata", {}).get("textureFileName", "")]
            for frame, info in packed.get("frames", {}).items():
                self.check_packed(plist, frames, frame, parse_rect(info["frame"])[2:])
        for picture in meta.get("packedPictures", []):
            sources.append(picture)
            picture_size = self.image(picture)
            if picture_size:
                self.check_packed(plist, frames, picture, list(picture_size))
        digest = hashlib.sha256()
        for name in sources:
            if not os.path.isfile(self.path(name)):
                return
            with open(self.path(name), "rb") as f:
                digest.update(name.encode() + b"\0" + f.read())
        if digest.hexdigest() != meta.get("packedSourcesDigest"):
            self.problem(plist, "is older than the pictures it is packed from (run tools/assets/build)")

    def check_packed(self, plist, frames, frame, size):
        if frame not in frames:
            self.problem(plist, f"lacks the packed frame {frame}")
        elif [float(n) for n in parse_rect(frames[frame]["frame"])[2:]] != [float(n) for n in size]:
            self.problem(plist, f"holds {frame} at another size than its source")

    def check_frame(self, plist, frame):
        if plist not in self.atlas_frames:
            self.problem(plist, f"frame {frame} listed before its atlas entry")
        elif self.atlas_frames[plist] is not None and frame not in self.atlas_frames[plist]:
            self.problem(plist, f"lacks frame {frame}")

    def check_particle(self, name):
        data = self.plist(name)
        if data is None:
            return
        if not isinstance(data, dict):
            self.problem(name, "is not a dictionary")
            return
        mode = data.get("emitterType")
        keys = PARTICLE_KEYS + PARTICLE_MODE_KEYS.get(mode, [])
        if mode not in PARTICLE_MODE_KEYS:
            self.problem(name, f"emitterType {mode!r} is neither 0 (gravity) nor 1 (radial)")
        for key in keys:
            value = data.get(key)
            if isinstance(value, bool) or not isinstance(value, (int, float)):
                self.problem(name, f"key {key} missing or not a number")
        if isinstance(data.get("maxParticles"), (int, float)) and data["maxParticles"] < 1:
            self.problem(name, "maxParticles below 1")
        for key in ("blendFuncSource", "blendFuncDestination"):
            if data.get(key) not in GL_BLEND_FACTORS:
                self.problem(name, f"{key} {data.get(key)!r} is not a GL blend factor")
        texture = data.get("textureFileName")
        if not isinstance(texture, str) or not texture:
            self.problem(name, "names no textureFileName")
        elif not data.get("textureImageData"):
            self.image(os.path.join(os.path.dirname(name), texture))

    def check_sound(self, name):
        if not self.exists(name):
            return
        try:
            result = subprocess.run(["sox", self.path(name), "-n", "stat"],
                                    capture_output=True, text=True, timeout=120)
        except FileNotFoundError:
            self.problem(name, "cannot be decoded: sox is not installed")
            return
        except subprocess.TimeoutExpired:
            self.problem(name, "decoding timed out")
            return
        if result.returncode != 0:
            self.problem(name, f"does not decode ({result.stderr.strip()})")
            return
        length = re.search(r"Length \(seconds\):\s*([\d.]+)", result.stderr)
        if not length or float(length.group(1)) <= 0:
            self.problem(name, "decodes to no audio")
        with open(self.path(name), "rb") as f:
            if f.read(4) != b"OggS":
                self.problem(name, "is not an Ogg stream")

    def check_truetype(self, name):
        if not self.exists(name):
            return
        with open(self.path(name), "rb") as f:
            magic = f.read(4)
        if magic not in (b"\x00\x01\x00\x00", b"true", b"OTTO"):
            self.problem(name, "is not a TrueType or OpenType font")

    def check_strings(self, file, key):
        if file not in self.dictionaries:
            data = self.plist(file)
            if data is not None and not isinstance(data, dict):
                self.problem(file, "is not a dictionary")
                data = None
            self.dictionaries[file] = data
        data = self.dictionaries[file]
        if data is None:
            return
        value = data.get(key)
        if not isinstance(value, str) or not value.strip():
            self.problem(file, f"lacks a text for key {key}")

    def check_json(self, name):
        if not self.exists(name):
            return
        try:
            with open(self.path(name), encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as error:
            self.problem(name, f"not valid JSON ({error})")
            return
        if not isinstance(data, list) or not data or not all(isinstance(e, dict) for e in data):
            self.problem(name, "is not a non-empty JSON array of objects")

    KINDS = {"file": (check_file, 1), "font": (check_font, 3), "atlas": (check_atlas, 2),
             "page": (check_page, 2),
             "frame": (check_frame, 2), "particle": (check_particle, 1),
             "sound": (check_sound, 1), "truetype": (check_truetype, 1),
             "strings": (check_strings, 2), "json": (check_json, 1)}

    def run(self, manifest_name="manifest.txt"):
        if not self.exists(manifest_name):
            return 0
        count = 0
        after_blank = False
        with open(self.path(manifest_name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                fields = line.split()
                if after_blank and fields and fields[0] == "#":
                    self.section = " ".join(fields[1:])
                after_blank = not fields
                if not fields or fields[0].startswith("#"):
                    continue
                kind = self.KINDS.get(fields[0])
                if kind is None or len(fields) != kind[1] + 1:
                    self.problem(f"{manifest_name}:{number}", f"malformed entry {line.strip()!r}")
                    continue
                kind[0](self, *fields[1:])
                count += 1
        return count


def report(problems):
    """Per section: the missing names on one wrapped line, then each other problem."""
    sections = {}
    for section, name, message in problems:
        sections.setdefault(section, ([], []))[0 if message is None else 1].append(
            name if message is None else f"{name}: {message}")
    for section, (missing, others) in sections.items():
        print(f"[{section or 'manifest'}]")
        if missing:
            print(textwrap.fill(" ".join(missing), width=100,
                                initial_indent=f"  missing ({len(missing)}): ",
                                subsequent_indent="    ", break_on_hyphens=False))
        for line in others:
            print(f"  {line}")


def main(argv):
    if len(argv) != 2:
        print("usage: check.py RESOURCES_DIR", file=sys.stderr)
        return 2
    checker = Checker(argv[1])
    count = checker.run()
    report(checker.problems)
    if checker.problems:
        sections = sorted({section for section, _, _ in checker.problems},
                          key=[section for section, _, _ in checker.problems].index)
        print(f"assets: {len(checker.problems)} problem(s) in {count} manifest entries, "
              f"in {len(sections)} section(s): {', '.join(sections)}")
        return 1
    print(f"assets: all {count} manifest entries present and valid")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
