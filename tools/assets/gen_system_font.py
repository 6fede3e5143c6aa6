"""Copies the system font (DejaVu Sans, regular and bold) and its licence into resources/fonts/.

The files come from Debian's fonts-dejavu-core package and are copied byte for byte, so the
committed fonts are exactly the packaged ones.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
LICENCE = ("/usr/share/doc/fonts-dejavu-core/copyright", "fonts/LICENSE-DejaVu.txt")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    copies = [(os.path.join(FONT_DIR, os.path.basename(name)), name)
              for name in manifest.SYSTEM_FONTS] + [LICENCE]
    missing = [source for source, _ in copies if not os.path.isfile(source)]
    if missing:
        raise SystemExit(f"gen_system_font: install fonts-dejavu-core; missing {missing}")
    for source, name in copies:
        target = os.path.join(out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)


if __name__ == "__main__":
    main()
