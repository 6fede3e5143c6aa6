#!/usr/bin/env python3
"""The battle's pages: the atlases and loose pictures a battle draws, packed into two textures so
that a crowd of enemies with their shadows, bars and numbers, and the battle display around it, draw
in a few batches instead of one per picture.

Reads the finished pictures and atlases in the resources folder (so it runs after every gen_*.py) and
writes battle_units.plist/png (enemies, bars, obstacles and what flies off them) and
battle_hud.plist/png (the display). Every frame keeps its name: frames of a packed atlas keep theirs,
a loose picture becomes a frame named after its file. The page's metadata lists both, so the engine
knows that loading a packed atlas again is not needed and that a sprite made from a packed file draws
the page's frame. A loose picture's edge pixels are repeated into the padding around it, so filtering
at its border samples what it did when the picture was a texture of its own; frames of packed atlases
keep the transparent padding they had there.
"""
import hashlib
import os
import plistlib
import re
import struct
import sys
import zlib

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atlas import pack  # noqa: E402

def save_unfiltered_png(image, path):
    """Writes an RGBA picture as a PNG whose rows are not filtered. A page is decoded while the battle
    starts: unfiltered rows decode in a little over half the time of the adaptive filters Pillow picks
    (27 against 46 ms for the units page on one core), and this art compresses smaller without them."""
    width, height = image.size
    pixels = image.tobytes()
    stride = width * 4
    rows = b"".join(b"\0" + pixels[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                  + chunk(b"IEND", b""))


ENEMY_MOTIONS = ("forward", "left", "attack")
ENEMY_LOOKS = ("", "m_", "h_")

UNITS_ATLASES = (
    ["enemy_%s%d_%s.plist" % (look, kind, motion)
     for kind in range(1, 7) for look in ENEMY_LOOKS for motion in ENEMY_MOTIONS]
    + ["enemy_fired.plist", "enemy_freezed.plist", "defensive.plist", "defensive_ice_wood.plist",
       "defensive_fire_1.plist", "defensive_fire_2.plist", "defensive_fire_3.plist", "upgrade.plist",
       "bomb_explision_small.plist", "crystal_explosion_one.plist"])
UNITS_PICTURES = (
    ["enemy_shadow.png", "enemy_hp_bg.png", "enemy_hp_fg.png", "selected_point.png", "skull.png",
     "minushp_sign.png", "num_minushp.png", "red_point.png", "defensive_hp_bg.png", "defensive_hp_fg.png",
     "defensive_selected.png", "defensive_stop.png", "defensive_upgrade.png"]
    + ["fraise_%d_%d.png" % (kind, ground) for kind in range(1, 4) for ground in range(1, 4)])

HUD_ATLASES = ["crystal_anim.plist", "wing_anim.plist"]
HUD_PICTURES = (
    ["addhp_bg.png", "addhp_btn.png", "badge.png", "bomb_num_bg.png", "btn_x1.png", "btn_x2.png",
     "button_backout.png", "button_upgrade.png", "crystal_dizuo1.png", "crystal_dizuo2.png",
     "crystal_shield.png", "crystalline_bg.png", "crystalline_fg.png", "energy_levin.png",
     "energy_sign.png", "energy_warning.png", "energyline_bg.png", "energyline_fg.png", "font10.png",
     "game_star.png", "item_stop.png", "num_energy.png", "num_top.png", "star_bg.png", "star_fade.png",
     "time_bg.png", "time_sign.png", "tips_start.png", "tips_timeend.png", "tips_last.png", "wave_bg.png",
     "wave_sign.png", "price_tag.png", "refund_tag.png"]
    + ["menuitem_%s%s.png" % (item, state)
       for item in ("bomb", "fire", "ice", "list", "pause", "resume", "wood") for state in ("", "_press")])

PAGES = (("battle_units", UNITS_ATLASES, UNITS_PICTURES), ("battle_hud", HUD_ATLASES, HUD_PICTURES))


class Frame:
    """One picture to place: its pixels and the plist fields that are not its place on the page."""

    def __init__(self, name, image, extrude, fields=None):
        self.name = name
        self.image = image
        self.extrude = extrude
        w, h = image.size
        self.fields = fields or {"offset": "{0,0}", "rotated": False,
                                 "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}


def _numbers(text):
    return [int(n) for n in re.findall(r"-?\d+", text)]


def atlas_frames(res, plist_name):
    with open(os.path.join(res, plist_name), "rb") as f:
        atlas = plistlib.load(f)
    meta = atlas["metadata"]
    if meta.get("format") != 2:
        raise ValueError("%s: only format 2 atlases are packed" % plist_name)
    texture = Image.open(os.path.join(res, meta["textureFileName"])).convert("RGBA")
    frames = []
    for name in sorted(atlas["frames"]):
        entry = atlas["frames"][name]
        if entry.get("rotated"):
            raise ValueError("%s: frame %s is rotated" % (plist_name, name))
        x, y, w, h = _numbers(entry["frame"])
        fields = {key: entry[key] for key in ("offset", "rotated", "sourceColorRect", "sourceSize")}
        frames.append(Frame(name, texture.crop((x, y, x + w, y + h)), False, fields))
    return frames


def sources_digest(res, atlases, pictures):
    """A digest of every file a page is packed from, so a check can tell a page that is out of date."""
    names = []
    for plist_name in atlases:
        with open(os.path.join(res, plist_name), "rb") as f:
            names += [plist_name, plistlib.load(f)["metadata"]["textureFileName"]]
    digest = hashlib.sha256()
    for name in names + list(pictures):
        with open(os.path.join(res, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    return digest.hexdigest()


def extruded(image):
    """The picture with its border pixels repeated one pixel outwards."""
    w, h = image.size
    out = Image.new("RGBA", (w + 2, h + 2), (0, 0, 0, 0))
    out.paste(image, (1, 1))
    out.paste(image.crop((0, 0, w, 1)), (1, 0))
    out.paste(image.crop((0, h - 1, w, h)), (1, h + 1))
    out.paste(out.crop((1, 0, 2, h + 2)), (0, 0))
    out.paste(out.crop((w, 0, w + 1, h + 2)), (w + 1, 0))
    return out


def write_page(res, name, atlases, pictures):
    frames = []
    for plist_name in atlases:
        frames += atlas_frames(res, plist_name)
    taken = {f.name for f in frames}
    for picture in pictures:
        if picture in taken:
            raise ValueError("%s: %s is both a packed frame and a picture" % (name, picture))
        frames.append(Frame(picture, Image.open(os.path.join(res, picture)).convert("RGBA"), True))
    # The packer's padding holds the repeated edge; every frame is placed as if it were one pixel larger.
    sizes = [(f.image.size[0] + 2, f.image.size[1] + 2) for f in frames]
    width, height, places = pack(sizes)
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for frame, (x, y) in zip(frames, places):
        if frame.extrude:
            texture.paste(extruded(frame.image), (x, y))
        else:
            texture.paste(frame.image, (x + 1, y + 1))
    texture_name = name + ".png"
    save_unfiltered_png(texture, os.path.join(res, texture_name))
    entries = {}
    for frame, (x, y) in zip(frames, places):
        w, h = frame.image.size
        entries[frame.name] = dict(frame.fields, frame="{{%d,%d},{%d,%d}}" % (x + 1, y + 1, w, h))
    page = {"frames": entries,
            "metadata": {"format": 2, "packedAtlases": list(atlases), "packedPictures": list(pictures),
                         "packedSourcesDigest": sources_digest(res, atlases, pictures),
                         "realTextureFileName": texture_name, "size": "{%d,%d}" % (width, height),
                         "textureFileName": texture_name}}
    with open(os.path.join(res, name + ".plist"), "wb") as f:
        plistlib.dump(page, f, sort_keys=True)
    print("  %s: %d frames on %dx%d" % (name, len(frames), width, height))


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    for name, atlases, pictures in PAGES:
        write_page(res, name, atlases, pictures)


if __name__ == "__main__":
    main()
