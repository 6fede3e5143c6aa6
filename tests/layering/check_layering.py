#!/usr/bin/env python3
"""Checks which folder of the source tree may include which.

- the engine includes nothing from game/;
- game/ includes no SDL, curl, SQLite or pugixml header, and nothing from engine/render;
- engine/base includes only engine/base;
- two folders that include each other (a loop) are allowed only when loops.txt lists the pair. The
  list may only shrink: a loop that is not on it fails, and so does a listed loop that is gone, so
  the list is trimmed as soon as a loop is broken.

A folder is engine/<part>, game/<part>, tools/<part>, or a top-level folder (desktop, web, cloud,
bench, fuzz). Usage: check_layering.py SOURCE_ROOT [LOOPS_FILE]
"""

import os
import re
import sys

SOURCE_FOLDERS = ("engine", "game", "desktop", "web", "cloud", "tools", "bench", "fuzz")
SPLIT_FOLDERS = ("engine", "game", "tools")
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
THIRD_PARTY_IN_GAME = (
    re.compile(r"^SDL2?/|^SDL[_.]"),
    re.compile(r"^curl/"),
    re.compile(r"^sqlite3"),
    re.compile(r"^pugixml"),
)


def folder_of(path):
    """The folder a repository path belongs to, or None outside the checked tree."""
    parts = path.split("/")
    if parts[0] not in SOURCE_FOLDERS:
        return None
    if parts[0] in SPLIT_FOLDERS and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def includes(root):
    """(file, line number, kind, target) for every include of every source file."""
    for top in SOURCE_FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(EXTENSIONS):
                    continue
                full = os.path.join(directory, name)
                path = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if match:
                            yield path, number, match.group(1), match.group(2)


def rule_breaks(found):
    breaks = []
    for path, number, kind, target in found:
        where = f"{path}:{number}: includes {target}"
        if path.startswith("engine/") and kind == '"' and target.startswith("game/"):
            breaks.append(f"{where} (the engine knows nothing of the game)")
        if path.startswith("game/"):
            if kind == '"' and target.startswith("engine/render/"):
                breaks.append(f"{where} (the game draws through engine/scene, not engine/render)")
            if any(pattern.search(target) for pattern in THIRD_PARTY_IN_GAME):
                breaks.append(f"{where} (the game sees SDL, curl, SQLite and pugixml only through the engine)")
        if path.startswith("engine/base/") and kind == '"' and not target.startswith("engine/base/"):
            breaks.append(f"{where} (engine/base includes only engine/base)")
    return breaks


def folder_edges(found):
    """{(from, to): [the include lines that make the edge]} between different folders."""
    edges = {}
    for path, number, kind, target in found:
        if kind != '"':
            continue
        source, destination = folder_of(path), folder_of(target)
        if source and destination and source != destination:
            edges.setdefault((source, destination), []).append(f"{path}:{number}")
    return edges


def loops_of(edges):
    """Each pair of folders that include each other, as a sorted tuple."""
    return sorted({tuple(sorted(pair)) for pair in edges if (pair[1], pair[0]) in edges})


def read_listed(path):
    listed = []
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.split("#", 1)[0].strip()
            if line:
                listed.append(tuple(sorted(line.split())))
    return listed


def describe(group, edges):
    lines = []
    for (source, destination), where in sorted(edges.items()):
        if source in group and destination in group:
            lines.append(f"    {source} -> {destination}: {', '.join(where[:3])}"
                         + (f" and {len(where) - 3} more" if len(where) > 3 else ""))
    return "\n".join(lines)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    loops_file = argv[2] if len(argv) > 2 else os.path.join(os.path.dirname(__file__), "loops.txt")
    found = list(includes(root))
    problems = rule_breaks(found)
    edges = folder_edges(found)
    loops = loops_of(edges)
    listed = read_listed(loops_file)
    for pair in loops:
        if pair not in listed:
            problems.append("a new include loop between " + " and ".join(pair) + ":\n" + describe(pair, edges))
    for pair in listed:
        if pair not in loops:
            problems.append(f"the listed loop '{' '.join(pair)}' is gone: take it off {loops_file}")
    for problem in problems:
        print(problem)
    if not problems:
        print(f"layering holds: {len(found)} includes, {len(loops)} listed loops")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
