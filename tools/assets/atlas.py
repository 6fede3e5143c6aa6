"""Sprite atlases: packs named frames into one texture and writes the texture-packer plist (format 2).

Frames are never rotated and never trimmed, so a frame's rectangle is its original size and partial
texture rectangles (hit-point bars, half-dragged bars) cut the picture where the code expects.
"""
import os

from PIL import Image

from style import save_png

PAD = 2
MAX_SIDE = 2048


def _shelf(sizes, width):
    """Places rectangles (tallest first) on shelves of the given width; returns positions and height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = [None] * len(sizes)
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i]
        if x + w > width and x > 0:
            y += shelf_h + PAD
            x = shelf_h = 0
        pos[i] = (x, y)
        x += w + PAD
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def pack(sizes):
    """Tries a range of widths and keeps the layout with the smallest area that fits MAX_SIDE."""
    area = sum((w + PAD) * (h + PAD) for w, h in sizes)
    widest = max(w for w, _ in sizes)
    best = None
    w = widest
    while w <= MAX_SIDE:
        pos, h = _shelf(sizes, w)
        if h <= MAX_SIDE:
            cost = (w * h, w)
            if best is None or cost < best[0]:
                best = (cost, w, h, pos)
        if w * w > area * 4:
            break
        w += 8
    if best is None:
        raise ValueError("frames do not fit a %d x %d texture" % (MAX_SIDE, MAX_SIDE))
    _, w, h, pos = best
    return w, h, pos


def write_atlas(outdir, plist_name, frames, texture_name=None):
    """frames: list of (frame name, RGBA image). Writes plist_name and its png texture."""
    texture_name = texture_name or plist_name[:-len(".plist")] + ".png"
    sizes = [im.size for _, im in frames]
    w, h, pos = pack(sizes)
    tex = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for (_, im), p in zip(frames, pos):
        tex.paste(im, p)
    save_png(tex, os.path.join(outdir, texture_name))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for (name, im), (x, y) in sorted(zip(frames, pos), key=lambda f: f[0][0]):
        fw, fh = im.size
        lines += ["        <key>%s</key>" % name, "        <dict>",
                  "            <key>frame</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, fw, fh),
                  "            <key>offset</key>", "            <string>{0,0}</string>",
                  "            <key>rotated</key>", "            <false/>",
                  "            <key>sourceColorRect</key>", "            <string>{{0,0},{%d,%d}}</string>" % (fw, fh),
                  "            <key>sourceSize</key>", "            <string>{%d,%d}</string>" % (fw, fh),
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>format</key>", "        <integer>2</integer>",
              "        <key>realTextureFileName</key>", "        <string>%s</string>" % texture_name,
              "        <key>size</key>", "        <string>{%d,%d}</string>" % (w, h),
              "        <key>textureFileName</key>", "        <string>%s</string>" % texture_name,
              "    </dict>", "</dict>", "</plist>", ""]
    with open(os.path.join(outdir, plist_name), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
    return w, h
