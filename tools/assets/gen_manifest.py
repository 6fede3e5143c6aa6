"""Writes resources/manifest.txt from the lists in manifest.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    os.makedirs(out, exist_ok=True)
    manifest.write(os.path.join(out, "manifest.txt"))


if __name__ == "__main__":
    main()
