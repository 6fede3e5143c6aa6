"""Measures the game's sounds: how loud each is, and how the music loops start and end.

Usage: measure_sounds.py MUSIC_DIR [OTHER_MUSIC_DIR]

For every .ogg in MUSIC_DIR: length, peak, RMS over the whole file, the A-weighted loudest 50 ms
(the figure gen_sounds.py levels effects by), and the RMS of the first and the last 50 ms (a
loop that starts much louder than it ends restarts with a hit). With a second folder each figure
is shown as before -> after. Only sox is used.
"""
import os
import subprocess
import sys

A_WEIGHTING = ("highpass", "-1", "20.6", "highpass", "-1", "20.6", "highpass", "-1", "107.7",
               "highpass", "-1", "737.9", "lowpass", "-1", "12194", "lowpass", "-1", "12194")
EDGE = "0.05"
COLUMNS = ("length", "peak", "rms", "loud50", "first50", "last50")


def stats(path, *effects, window=None):
    command = ["sox", "-R", path, "-n", *effects, "stats"]
    if window:
        command += ["-w", window]
    result = subprocess.run(command, capture_output=True, text=True, check=True)
    values = {}
    for line in result.stderr.splitlines():
        fields = line.split()
        if line.startswith("Length s"):
            values["length"] = float(fields[2])
        if len(fields) < 4 or fields[3] == "-":
            continue
        if line.startswith("Pk lev dB"):
            values["peak"] = float(fields[3])
        elif line.startswith("RMS lev dB"):
            values["rms"] = float(fields[3])
        elif line.startswith("RMS Pk dB"):
            values["rms_peak"] = float(fields[3])
    return values


def measure(path):
    whole = stats(path)
    loud = stats(path, *A_WEIGHTING, window=EDGE)
    return {
        "length": whole.get("length", 0.0),
        "peak": whole.get("peak", -120.0),
        "rms": whole.get("rms", -120.0),
        "loud50": loud.get("rms_peak", loud.get("rms", -120.0)),
        "first50": stats(path, "trim", "0", EDGE).get("rms", -120.0),
        "last50": stats(path, "reverse", "trim", "0", EDGE).get("rms", -120.0),
    }


def table(folder):
    return {name[:-4]: measure(os.path.join(folder, name))
            for name in sorted(os.listdir(folder)) if name.endswith(".ogg")}


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    before = table(sys.argv[1])
    after = table(sys.argv[2]) if len(sys.argv) == 3 else None
    print(f"{'sound':16}" + "".join(f"{column:>16}" for column in COLUMNS))
    for name, values in before.items():
        cells = []
        for column in COLUMNS:
            if after is None:
                cells.append(f"{values[column]:16.2f}")
            elif name in after:
                cells.append(f"{values[column]:7.1f} ->{after[name][column]:6.1f}")
            else:
                cells.append(f"{values[column]:7.1f} ->{'-':>6}")
        print(f"{name:16}" + "".join(cells))
    if after is not None:
        for name in sorted(set(after) - set(before)):
            print(f"{name:16} (new)")


if __name__ == "__main__":
    main()
