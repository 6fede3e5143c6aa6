"""Synthesises the game's music and sound effects with sox into resources/music/.

Every sound is built from sox's own synthesiser (plucked strings, simple waves, noise), mixed
and filtered by sox, levelled so that none stands out, and encoded as Ogg Vorbis. sox runs in
repeatable mode (-R), so the noise, the dither and the Ogg stream serial numbers are the same on
every run and the files come out byte for byte identical.

The two music tracks are loops in sections (a soft opening, the tune, its answer, a bridge, a
soft close that leads back into the opening), so that they change over a minute and restart
without a downbeat. Each is rendered a little longer than its loop, and the ringing tail that runs
past the loop end is folded back onto its start, so the loop joins without a gap or a click.
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402

RATE = 44100
QUALITY = "3"
PEAK_DB = -4.0          # no sound peaks above this (about -3 dB once encoded)
ENCODED_PEAK_DB = -3.0
# How loud each kind of sound is: the loudest 50 ms of it, weighted the way the ear hears (the
# A-weighting curve, as sox filters), so a deep thump and a high chime of the same level sound
# equally loud. Sounds heard many times a minute sit a little below the one-off events, so that
# the sounds of rare events read over them.
LOUDNESS_DB = {"event": -19.0, "frequent": -22.0}
# The music loops are levelled by their RMS over the whole loop instead: a dense battle groove
# and a sparse menu tune with the same loudest moment are far apart on average, and the average
# is what the ear holds against the other loop when the screens change.
MUSIC_RMS_DB = -24.5
FREQUENT = {"enemy_die", "line_put", "button", "button2", "attack_far", "attack_near", "shoot",
            "fired", "freezed", "get_energy", "time", "bad_move", "warning", "line_destory"}
SHORTFALL_DB = 3.0     # a sound this much below its loudness even at full peak is reported
A_WEIGHTING = ("highpass", "-1", "20.6", "highpass", "-1", "20.6", "highpass", "-1", "107.7",
               "highpass", "-1", "737.9", "lowpass", "-1", "12194", "lowpass", "-1", "12194")
FLOAT = ("-e", "floating-point", "-b", "32")
TAIL_SECONDS = 3.0     # music rendered past the loop end, then folded back
RING_SECONDS = 0.6     # room left after an effect for its reverb to die away

NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    """'A4' -> 440.0; sharps as 'F#4', flats as 'Bb3'."""
    match = re.fullmatch(r"([A-G])([#b]?)(-?\d)", note)
    if not match:
        raise ValueError(f"bad note {note!r}")
    letter, accidental, octave = match.groups()
    semitones = NOTE_INDEX[letter] + {"#": 1, "b": -1, "": 0}[accidental] + 12 * (int(octave) - 4)
    return 440.0 * 2 ** (semitones / 12)


def hz(value):
    return f"{value:.3f}"


class Sox:
    """Runs sox on files inside one scratch folder."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def path(self, stem):
        return os.path.join(self.folder, stem)

    def scratch(self):
        self.count += 1
        return self.path(f"s{self.count:05d}.wav")

    @staticmethod
    def run(*args):
        subprocess.run(["sox", "-R", "-V1", *map(str, args)], check=True)

    def synth(self, samples, *synth_and_effects):
        """A mono float file of exactly `samples` samples, made by the synth effect."""
        out = self.scratch()
        self.run("-r", RATE, "-c", "1", "-n", *FLOAT, out, "synth", f"{samples}s",
                 *synth_and_effects)
        return out

    def silence(self, samples):
        out = self.scratch()
        self.run("-r", RATE, "-c", "1", "-n", *FLOAT, out, "trim", "0", f"{samples}s")
        return out

    def concat(self, parts):
        out = self.scratch()
        self.run(*parts, *FLOAT, out)
        return out

    @staticmethod
    def with_room(effects):
        """Room for the tail of a reverb or echo, which sox would otherwise cut off."""
        effects = list(effects)
        for index, name in enumerate(effects):
            if name in ("reverb", "echo"):
                return effects[:index] + ["pad", "0", str(RING_SECONDS)] + effects[index:]
        return effects

    def mix(self, parts, *effects):
        """Sums the inputs at unit gain (sox would otherwise scale each by 1/n)."""
        if len(parts) == 1:
            return self.apply(parts[0], *effects)
        out = self.scratch()
        inputs = [arg for part in parts for arg in ("-v", "1", part)]
        self.run("-m", *inputs, *FLOAT, out, *self.with_room(effects))
        return out

    def apply(self, source, *effects):
        out = self.scratch()
        self.run(source, *FLOAT, out, *self.with_room(effects))
        return out

    def stats(self, source):
        result = subprocess.run(["sox", "-R", source, "-n", "stats"],
                                capture_output=True, text=True, check=True)
        values = {}
        for line in result.stderr.splitlines():
            fields = line.split()
            if line.startswith("Pk lev dB"):
                values["peak"] = float(fields[3])
            elif line.startswith("RMS lev dB"):
                values["rms"] = float(fields[3])
        return values

    @staticmethod
    def loudness(source):
        """A-weighted level of the loudest 50 ms, in dB."""
        result = subprocess.run(["sox", "-R", source, "-n", *A_WEIGHTING, "stats", "-w", "0.05"],
                                capture_output=True, text=True, check=True)
        for line in result.stderr.splitlines():
            if line.startswith("RMS Pk dB") and line.split()[3] != "-":
                return float(line.split()[3])
            if line.startswith("RMS lev dB"):
                fallback = float(line.split()[3])
        return fallback

    @staticmethod
    def length(source):
        result = subprocess.run(["soxi", "-s", source], capture_output=True, text=True,
                                check=True)
        return int(result.stdout)

    def level(self, source, kind, name):
        """Brought to the loudness of its kind, never peaking above PEAK_DB.

        An effect also loses its silent tail and fades out over its last quarter (at most
        0.3 s), so that cut reverb tails die away smoothly.
        """
        normal = self.apply(source, "gain", "-n", PEAK_DB)
        if kind != "music":
            trimmed = self.apply(normal, "reverse", "silence", "1", "1s", "0.0003", "reverse")
            fade = round(min(RING_SECONDS / 2, self.length(trimmed) / 4 / RATE) * RATE)
            normal = self.apply(trimmed, "fade", "q", "0", "0", f"{fade}s")
        if kind == "music":
            excess = self.stats(normal)["rms"] - MUSIC_RMS_DB
        else:
            excess = self.loudness(normal) - LOUDNESS_DB[kind]
        if excess < -SHORTFALL_DB:
            print(f"gen_sounds: {name} stays {-excess:.1f} dB below its loudness", file=sys.stderr)
        return self.apply(normal, "gain", f"{-excess:.2f}") if excess > 0 else normal

    def encode(self, source, target):
        """Encodes; lossy coding can overshoot the peak, so the gain is then corrected."""
        os.makedirs(os.path.dirname(target), exist_ok=True)
        self.run(source, "-C", QUALITY, target)
        cut = 0.0
        for _ in range(4):
            excess = self.stats(target)["peak"] - ENCODED_PEAK_DB
            if excess <= 0:
                break
            cut += excess + 0.1
            self.run(self.apply(source, "gain", f"{-cut:.2f}"), "-C", QUALITY, target)


# ---------------------------------------------------------------- music


class Song:
    """Notes on a beat grid, rendered voice by voice.

    A voice plays its notes on a few lanes; each note rings until the next note on its lane
    starts, which lets plucked chords sustain while the lanes stay simple concatenations.
    """

    def __init__(self, sox, bpm, bars, beats_per_bar=4):
        self.sox = sox
        self.samples_per_beat = RATE * 60.0 / bpm
        self.loop = round(bars * beats_per_bar * self.samples_per_beat)
        self.end = self.loop + round(TAIL_SECONDS * RATE)
        self.voices = {}

    def at(self, beat):
        return round(beat * self.samples_per_beat)

    def voice(self, name, make_note, lanes, pan, effects=()):
        self.voices[name] = {"make": make_note, "lanes": [[] for _ in range(lanes)],
                             "pan": pan, "effects": list(effects)}

    def note(self, voice, beat, beats, pitch, volume=1.0):
        """Adds a note; `pitch` is a note name, a frequency, or None for unpitched sounds."""
        entry = self.voices[voice]
        start = self.at(beat)
        lane = min(entry["lanes"], key=lambda notes: notes[-1][0] if notes else -1)
        if lane and lane[-1][0] >= start:
            raise ValueError(f"{voice}: more simultaneous notes than lanes at beat {beat}")
        value = freq(pitch) if isinstance(pitch, str) else pitch
        lane.append((start, self.at(beat + beats) - start, value, volume))

    def render_lane(self, make_note, notes):
        parts = []
        cursor = 0
        for index, (start, length, value, volume) in enumerate(notes):
            if start > cursor:
                parts.append(self.sox.silence(start - cursor))
            slot = (notes[index + 1][0] if index + 1 < len(notes) else self.end) - start
            parts.append(make_note(self.sox, slot, min(length, slot), value, volume))
            cursor = start + slot
        if cursor < self.end:
            parts.append(self.sox.silence(self.end - cursor))
        return self.sox.concat(parts)

    def render(self, master_effects):
        stereo = []
        for entry in self.voices.values():
            lanes = [self.render_lane(entry["make"], notes) for notes in entry["lanes"] if notes]
            if not lanes:
                continue
            mono = self.sox.mix(lanes, *entry["effects"])
            left, right = entry["pan"]
            stereo.append(self.sox.apply(mono, "remix", f"1v{left}", f"1v{right}"))
        mixed = self.sox.mix(stereo, *master_effects, "trim", "0", f"{self.end}s")
        head = self.sox.apply(mixed, "trim", "0", f"{self.loop}s")
        tail = self.sox.apply(mixed, "trim", f"{self.loop}s")
        return self.sox.mix([head, tail], "trim", "0", f"{self.loop}s")


def note_maker(wave, attack, release, volume, *effects, ring=None):
    """A note of `wave` that sounds for its length (plus `ring` seconds of release)."""

    def make(sox, slot, length, value, gain):
        sounding = min(slot, length + round((ring or 0) * RATE))
        fade_out = min(round(release * RATE), sounding)
        voice = [wave, hz(value)] if value else [wave]
        parts = ["fade", "q", f"{round(attack * RATE)}s", f"{sounding}s", f"{fade_out}s",
                 "vol", f"{volume * gain:.4f}", *effects]
        if slot > sounding:
            parts += ["pad", "0", f"{slot - sounding}s"]
        return sox.synth(sounding, *voice, *parts)

    return make


def drum_maker(voice, seconds, volume, *effects):
    def make(sox, slot, length, value, gain):
        sounding = min(slot, round(seconds * RATE))
        parts = ["fade", "q", "0", f"{sounding}s", f"{round(sounding * 0.9)}s",
                 "vol", f"{volume * gain:.4f}", *effects]
        if slot > sounding:
            parts += ["pad", "0", f"{slot - sounding}s"]
        return sox.synth(sounding, *voice, *parts)

    return make


CHORDS = {
    "D": ("D", "F#", "A"), "Bm": ("B", "D", "F#"), "G": ("G", "B", "D"), "A": ("A", "C#", "E"),
    "Em": ("E", "G", "B"), "F#m": ("F#", "A", "C#"),
    "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "C": ("C", "E", "G"), "Dm": ("D", "F", "A"),
    "E": ("E", "G#", "B"),
}


def chord_notes(chord, octave):
    """The chord's tones rising from its root in `octave`."""
    notes, previous = [], None
    for name in CHORDS[chord]:
        pitch = f"{name}{octave}"
        while previous is not None and freq(pitch) <= previous:
            octave += 1
            pitch = f"{name}{octave}"
        notes.append(pitch)
        previous = freq(pitch)
    return notes


def play_melody(song, voice, bars, first_bar=0, beats_per_bar=4):
    """`bars`: one string per bar of 'note:beats' items; '-' is a rest."""
    for bar, text in enumerate(bars, first_bar):
        beat = bar * beats_per_bar
        for item in text.split():
            pitch, _, length = item.partition(":")
            length = float(length)
            if pitch != "-":
                song.note(voice, beat, length, pitch)
            beat += length


def sections(plan):
    """[(section, chords), ...] -> [(bar, section, index within the section, chord), ...]."""
    bars = []
    for name, chords in plan:
        for index, chord in enumerate(chords):
            bars.append((len(bars), name, index, chord))
    return bars


# The title loop: a quiet dawn that opens it (and that its end leads back into), the tune, its
# answer, and a bridge of bells before the dawn comes round again.
TITLE_PLAN = [
    ("dawn", ["D", "Bm", "G", "A"]),
    ("tune", ["D", "Bm", "G", "A", "D", "Bm", "G", "A"]),
    ("answer", ["G", "A", "F#m", "Bm", "G", "A", "Em", "A"]),
    ("bells", ["Em", "G", "Bm", "A"]),
]


def title_song(sox):
    """Calm, bright loop for the title and the menus: D major, 84 beats a minute."""
    bars = sections(TITLE_PLAN)
    song = Song(sox, bpm=84, bars=len(bars))
    song.voice("pad", note_maker("triangle", 0.6, 0.8, 0.10, "lowpass", "1800"), 3,
               (0.6, 0.6), ["chorus", "0.6", "0.9", "50", "0.4", "0.25", "2", "-t"])
    song.voice("arp", note_maker("pluck", 0.002, 0.25, 0.30, "lowpass", "4500", ring=0.8), 3,
               (0.45, 0.75))
    song.voice("bass", note_maker("pluck", 0.004, 0.2, 0.55, "lowpass", "900", ring=0.3), 2,
               (0.7, 0.7))
    song.voice("lead", note_maker("sine", 0.03, 0.25, 0.26, "overdrive", "4",
                                  "lowpass", "3500", ring=0.1), 2, (0.75, 0.5),
               ["tremolo", "5.5", "18"])
    song.voice("bell", note_maker("sine", 0.002, 0.9, 0.10, ring=1.2), 2, (0.4, 0.8))
    song.voice("shaker", drum_maker(["noise"], 0.06, 0.05, "highpass", "6000"), 1, (0.55, 0.65))
    song.voice("kick", drum_maker(["sine", "110:45"], 0.25, 0.45), 1, (0.7, 0.7))
    for bar, section, index, chord in bars:
        start = bar * 4
        quiet = section in ("dawn", "bells")
        # The dawn swells from almost nothing, so the loop never restarts on a beat.
        swell = 0.35 + 0.65 * index / 3 if section == "dawn" else 1.0
        for tone in chord_notes(chord, 3):
            song.note("pad", start, 4, tone, swell)
        root = CHORDS[chord][0]
        if quiet:
            song.note("bass", start, 4, f"{root}2", 0.6 * swell)
        else:
            song.note("bass", start, 2, f"{root}2")
            song.note("bass", start + 2, 1.5, f"{root}2")
            song.note("bass", start + 3.5, 0.5, f"{CHORDS[chord][2]}2")
        arp = chord_notes(chord, 4)
        if section == "answer":
            pattern = [arp[0], arp[2], arp[1], arp[2], arp[0], arp[1], arp[2], arp[1]]
        else:
            pattern = [arp[0], arp[1], arp[2], arp[1], arp[0], arp[2], arp[1], arp[2]]
        for step, tone in enumerate(pattern):
            volume = (0.8 if step % 2 else 1.0) * (0.6 if quiet else 1.0) * swell
            song.note("arp", start + step * 0.5, 0.5, tone, volume)
        if not quiet or (section == "dawn" and index >= 2):
            for step in range(8):
                song.note("shaker", start + step * 0.5 + 0.25, 0.25, None,
                          1.0 if step % 2 else 0.6)
        if section in ("tune", "answer"):
            song.note("kick", start, 1, None)
            song.note("kick", start + 2, 1, None, 0.7)
            if section == "answer" and index % 2:
                song.note("kick", start + 3.5, 0.5, None, 0.5)
        elif section == "bells":
            song.note("kick", start, 1, None, 0.5)
        if section != "bells" and index % 4 == 3:
            song.note("bell", start + 3, 1, f"{CHORDS[chord][0]}6", 1.0)
    play_melody(song, "lead", [
        "F#5:1.5 E5:0.5 D5:1 A4:1", "B4:1.5 C#5:0.5 D5:1 F#5:1", "G5:1.5 F#5:0.5 E5:1 D5:1",
        "C#5:2 E5:1 A4:1",
        "F#5:1.5 G5:0.5 A5:1 F#5:1", "D5:1.5 E5:0.5 F#5:2", "B5:1.5 A5:0.5 G5:1 D5:1",
        "E5:3 -:1",
        "D5:1 E5:1 G5:1 B5:1", "A5:1.5 G5:0.5 E5:1 C#5:1", "A4:1 C#5:1 E5:1 F#5:1",
        "D5:1.5 C#5:0.5 B4:2",
        "G5:1.5 F#5:0.5 G5:1 B5:1", "A5:1.5 E5:0.5 C#5:2", "B4:1 E5:1 G5:1 F#5:1",
        "E5:2 C#5:1 -:1",
    ], first_bar=4)
    play_melody(song, "bell", [
        "B5:2 G5:1 E5:1", "D6:2 B5:1 G5:1", "F#6:2 D6:1 B5:1", "E6:2 C#6:1 A5:1",
    ], first_bar=20)
    return song.render(["reverb", "45", "50", "80", "100", "12"])


# The battle loop: it builds up from a quiet opening (which its soft close leads back into),
# drives, turns half-time, climbs in a four-to-the-floor bridge, drives again with a second
# tune and dies down.
BATTLE_PLAN = [
    ("opening", ["Am", "F", "C", "G"]),
    ("drive", ["Am", "F", "C", "G", "Am", "F", "C", "G"]),
    ("half", ["Dm", "Em", "F", "G", "Am", "F", "C", "G"]),
    ("climb", ["F", "G", "E", "E"]),
    ("drive2", ["Am", "F", "C", "G", "Am", "F", "C", "G"]),
    ("close", ["Dm", "F", "E", "E"]),
]


def battle_song(sox):
    """Driving loop for the battle: A minor, 132 beats a minute."""
    bars = sections(BATTLE_PLAN)
    song = Song(sox, bpm=132, bars=len(bars))
    # The low end sits well under the tune: a groove heavy in bass would be loud on average while
    # its tune, which is what the ear follows, stayed quiet.
    song.voice("bass", note_maker("sawtooth", 0.003, 0.05, 0.08, "lowpass", "700"), 1,
               (0.75, 0.75))
    song.voice("stab", note_maker("square", 0.003, 0.08, 0.09, "lowpass", "2200"), 3,
               (0.45, 0.7))
    song.voice("pad", note_maker("sawtooth", 0.4, 0.6, 0.05, "lowpass", "1200"), 3,
               (0.6, 0.6), ["chorus", "0.6", "0.9", "50", "0.4", "0.25", "2", "-t"])
    song.voice("arp", note_maker("pluck", 0.002, 0.1, 0.28, ring=0.25), 2, (0.75, 0.45))
    song.voice("lead", note_maker("square", 0.01, 0.08, 0.14, "lowpass", "2800"), 2,
               (0.6, 0.6), ["echo", "0.8", "0.6", "227", "0.25"])
    song.voice("kick", drum_maker(["sine", "130:40"], 0.22, 0.3), 1, (0.75, 0.75))
    song.voice("snare", drum_maker(["noise"], 0.16, 0.35, "highpass", "900", "lowpass", "7000"),
               1, (0.7, 0.75))
    song.voice("snare_body", drum_maker(["sine", "200:150"], 0.08, 0.35), 1, (0.7, 0.7))
    song.voice("hat", drum_maker(["noise"], 0.035, 0.09, "highpass", "7500"), 1, (0.55, 0.7))
    for bar, section, index, chord in bars:
        start = bar * 4
        root = CHORDS[chord][0]
        soft = section in ("opening", "close")
        driving = section in ("drive", "climb", "drive2")
        if soft:
            swell = 0.4 + 0.6 * index / 3 if section == "opening" else 1.0 - 0.2 * index
            song.note("bass", start, 4, f"{root}2", 0.7 * swell)
            for tone in chord_notes(chord, 3):
                song.note("pad", start, 4, tone, swell)
        elif section == "half":
            for step in range(4):
                song.note("bass", start + step, 0.9, f"{root}{3 if step == 3 else 2}")
            for tone in chord_notes(chord, 3):
                song.note("pad", start, 4, tone, 0.7)
        else:
            for step in range(8):
                octave = 3 if step in (3, 7) else 2
                song.note("bass", start + step * 0.5, 0.45, f"{root}{octave}")
        if driving:
            for offbeat in (0.5, 1.5, 2.5, 3.5):
                for tone in chord_notes(chord, 4):
                    song.note("stab", start + offbeat, 0.3, tone)
        elif section == "half":
            for offbeat in (1.5, 3.5):
                for tone in chord_notes(chord, 4):
                    song.note("stab", start + offbeat, 0.3, tone, 0.8)
        arp = chord_notes(chord, 5)
        order = [arp[0], arp[1], arp[2], arp[1]] if section == "drive2" else \
            [arp[0], arp[2], arp[1], arp[2]]
        arp_volume = 0.7 * (0.6 if soft else 1.0) * (swell if soft else 1.0)
        for step, tone in enumerate(order * 2):
            song.note("arp", start + step * 0.5 + 0.25, 0.25, tone, arp_volume)
        drums(song, start, section, index)
    play_melody(song, "lead", [
        "A4:1 C5:1 E5:1.5 D5:0.5", "C5:1 A4:1 F4:2", "G4:1 C5:1 E5:1 G5:1", "F5:1.5 E5:0.5 D5:2",
        "E5:1 A5:1 G5:1 E5:1", "F5:1.5 E5:0.5 C5:2", "E5:1 G5:1 C6:1.5 B5:0.5",
        "B5:1 G5:1 D5:2",
        "D5:1 F5:1 A5:1.5 F5:0.5", "G5:1 E5:1 B4:2", "C5:1 F5:1 A5:1 C6:1", "B5:1.5 A5:0.5 G5:2",
        "A5:1.5 E5:0.5 C5:1 E5:1", "F5:1 C5:1 A4:2", "G4:1 C5:1 E5:1 G5:1", "D5:2 B4:2",
        "A4:1 C5:1 F5:1 A5:1", "G5:1 D5:1 B4:2", "G#4:1 B4:1 E5:1 G#5:1", "B5:2 E5:2",
        "E5:1.5 D5:0.5 C5:1 A4:1", "A4:1 C5:1 F5:1.5 E5:0.5", "E5:1 D5:1 C5:1 G4:1",
        "B4:1.5 C5:0.5 D5:2",
        "C5:1 E5:1 A5:1.5 G5:0.5", "F5:1 E5:1 C5:1 A4:1", "G4:1 C5:1 E5:1 D5:1",
        "D5:2 B4:1 G4:1",
    ], first_bar=4)
    return song.render(["reverb", "25", "50", "50", "100", "5"])


def drums(song, start, section, index):
    """One bar of the battle loop's drums, by section."""
    if section in ("drive", "drive2", "climb"):
        kicks = (0, 1, 2, 3) if section == "climb" else (0, 1.5, 2)
        for beat in kicks:
            song.note("kick", start + beat, 0.5, None)
        fill = section == "climb" and index == 3
        for beat in (1, 3):
            if not (fill and beat == 3):
                song.note("snare", start + beat, 0.5, None)
            song.note("snare_body", start + beat, 0.5, None)
        for step in range(8):
            song.note("hat", start + step * 0.5, 0.5, None, 1.0 if step % 2 else 0.55)
        if fill:
            roll(song, start + 3, 4, 0.5, 1.0)
    elif section == "half":
        for beat in (0, 2.5):
            song.note("kick", start + beat, 0.5, None)
        song.note("snare", start + 2, 0.5, None)
        song.note("snare_body", start + 2, 0.5, None)
        for step in range(8):
            song.note("hat", start + step * 0.5, 0.5, None, 0.8 if step % 2 else 0.45)
    elif section == "opening" and index >= 2:
        for step in range(8):
            song.note("hat", start + step * 0.5, 0.5, None, (0.5 if step % 2 else 0.3) * index / 3)
        if index == 3:
            roll(song, start + 2, 8, 0.2, 0.9)
    elif section == "close" and index < 2:
        for step in range(8):
            song.note("hat", start + step * 0.5, 0.5, None, 0.4 if step % 2 else 0.25)


def roll(song, beat, count, low, high):
    """A snare roll of `count` sixteenths from `beat`, rising from `low` to `high`."""
    for step in range(count):
        song.note("snare", beat + step * 0.25, 0.25, None,
                  low + (high - low) * step / max(1, count - 1))


# ---------------------------------------------------------------- effects


def seconds(value):
    return f"{round(value * RATE)}s"


def tone(sox, length, *synth_and_effects):
    return sox.synth(round(length * RATE), *synth_and_effects)


def sequence(sox, notes, wave, step, length, volume, *effects):
    """Notes of `wave` starting every `step` seconds, each ringing `length` seconds."""
    parts = []
    for index, note in enumerate(notes):
        ring = tone(sox, length, wave, hz(freq(note)), "fade", "q", "0.003", seconds(length),
                    seconds(length * 0.8), "vol", volume, *effects)
        parts.append(sox.apply(ring, "pad", f"{index * step:.4f}"))
    return sox.mix(parts)


def fx_click(sox, pitch, body):
    click = tone(sox, 0.012, "square", pitch, "fade", "q", "0", "0.012", "0.01", "vol", "0.5")
    thump = tone(sox, 0.07, "sine", f"{body}:{body * 0.6:.0f}", "fade", "q", "0", "0.07",
                 "0.06", "vol", "0.7")
    tick = tone(sox, 0.02, "noise", "highpass", "3000", "fade", "q", "0", "0.02", "0.018",
                "vol", "0.3")
    return sox.mix([click, thump, tick], "lowpass", "9000")


def fx_boom(sox, length, low, crackle):
    rumble = tone(sox, length, "brownnoise", "lowpass", "400", "fade", "q", "0.005",
                  seconds(length), seconds(length * 0.95), "vol", "0.9")
    thump = tone(sox, min(0.6, length), "sine", f"{low}:{low * 0.4:.0f}", "fade", "q", "0",
                 seconds(min(0.6, length)), seconds(min(0.6, length) * 0.9), "vol", "0.4")
    crack = tone(sox, length * 0.5, "noise", "highpass", "1500", "tremolo", "23", "90",
                 "fade", "q", "0", seconds(length * 0.5), seconds(length * 0.45), "vol", crackle)
    # The blast's body in the middle of the range, which is what a phone speaker can play; it
    # carries most of the loudness, so the boom is heard on small speakers too.
    blast = tone(sox, length * 0.6, "pinknoise", "bandpass", "900", "1400", "fade", "q", "0.002",
                 seconds(length * 0.6), seconds(length * 0.57), "vol", "2.5")
    return sox.mix([rumble, thump, crack, blast], "overdrive", "6", "reverb", "30")


def effects(sox):
    """cue base name -> a scratch file with the raw effect."""
    made = {}
    made["enemy_die"] = sox.mix([
        tone(sox, 0.3, "sine", "700:140", "fade", "q", "0", "0.3", "0.25", "vol", "0.8"),
        tone(sox, 0.25, "pinknoise", "bandpass", "1200", "600", "fade", "q", "0", "0.25",
             "0.22", "vol", "0.6"),
    ], "reverb", "20")
    # A bar or a rock breaking up: a low crack, then pieces tumbling apart.
    made["line_destory"] = sox.mix([
        tone(sox, 0.5, "brownnoise", "lowpass", "1500", "tremolo", "17", "80", "fade", "q",
             "0", "0.5", "0.45"),
        tone(sox, 0.2, "sine", "160:70", "fade", "q", "0", "0.2", "0.18", "vol", "0.7"),
        tone(sox, 0.45, "pinknoise", "bandpass", "2200", "1600", "tremolo", "26", "95",
             "fade", "q", "0", "0.45", "0.4", "vol", "0.9"),
        *[sox.apply(tone(sox, 0.07, "sine", f"{pitch}:{pitch * 0.7:.0f}", "fade", "q", "0",
                         "0.07", "0.06", "vol", "0.45"), "pad", f"{delay:.2f}")
          for delay, pitch in ((0.0, 900), (0.09, 700), (0.17, 820), (0.26, 600))],
    ])
    # Fire catching a wooden wall: a deep whoomp, the wall splitting in knocks, and crackling
    # embers after it.
    made["fire_wood"] = sox.mix([
        fx_boom(sox, 0.8, 120, "0.5"),
        tone(sox, 0.8, "pinknoise", "bandpass", "900", "700", "tremolo", "31", "70",
             "fade", "q", "0.05", "0.8", "0.6", "vol", "0.6"),
        *[sox.apply(tone(sox, 0.05, "pinknoise", "bandpass", f"{pitch}", "400", "fade", "q", "0",
                         "0.05", "0.045", "vol", "1.6"), "pad", f"{delay:.2f}")
          for delay, pitch in ((0.02, 700), (0.11, 520), (0.19, 640), (0.33, 450))],
        sox.apply(tone(sox, 0.7, "whitenoise", "highpass", "2500", "tremolo", "9", "100",
                       "tremolo", "23", "100", "fade", "q", "0.05", "0.7", "0.5", "vol", "0.35"),
                  "pad", "0.25"),
    ])
    # Fire meeting ice: the ice cracks, and a burst of steam hisses out and sizzles away.
    made["ice_fire"] = sox.mix([
        tone(sox, 0.9, "whitenoise", "highpass", "3000", "lowpass", "9000", "fade", "q", "0.02",
             "0.9", "0.8", "vol", "0.55"),
        tone(sox, 1.1, "whitenoise", "bandpass", "5000", "3000", "tremolo", "37", "60",
             "fade", "q", "0.15", "1.1", "0.8", "vol", "0.35"),
        tone(sox, 0.4, "sine", "140:50", "fade", "q", "0", "0.4", "0.35"),
        *[sox.apply(tone(sox, 0.04, "sine", f"{pitch}:{pitch * 0.8:.0f}", "fade", "q", "0",
                         "0.04", "0.035", "vol", "0.5"), "pad", f"{delay:.3f}")
          for delay, pitch in ((0.0, 4200), (0.025, 3100), (0.06, 3700))],
        sequence(sox, ["E7", "B6", "G6"], "sine", 0.05, 0.3, "0.25"),
    ], "reverb", "35")
    made["wood_ice"] = sox.mix([
        sequence(sox, ["E6", "G#6", "B6", "E7"], "sine", 0.06, 0.45, "0.35"),
        tone(sox, 0.5, "noise", "highpass", "5000", "tremolo", "40", "90", "fade", "q", "0",
             "0.5", "0.45", "vol", "0.25"),
    ], "reverb", "50")
    # A bar set in place: a wooden clack with a soft knock under it. It is heard all the time,
    # so it keeps little of the low end that would make it the heaviest sound of the battle.
    made["line_put"] = sox.mix([
        tone(sox, 0.1, "sine", "260:150", "fade", "q", "0", "0.1", "0.09", "vol", "0.35"),
        tone(sox, 0.03, "brownnoise", "lowpass", "2000", "fade", "q", "0", "0.03", "0.025",
             "vol", "0.4"),
        tone(sox, 0.04, "sine", "1150:900", "fade", "q", "0", "0.04", "0.035", "vol", "0.35"),
        tone(sox, 0.03, "pinknoise", "bandpass", "1500", "1000", "fade", "q", "0", "0.03",
             "0.028", "vol", "0.6"),
    ])
    # The build buttons pick an element: a rising two-note pluck. Every other button clicks.
    made["button"] = sox.mix([
        sequence(sox, ["A5", "E6"], "pluck", 0.05, 0.12, "0.6", "lowpass", "6000"),
        tone(sox, 0.015, "noise", "highpass", "3000", "fade", "q", "0", "0.015", "0.013",
             "vol", "0.2"),
    ])
    made["button2"] = fx_click(sox, 1000, 520)
    made["button3"] = sequence(sox, ["E6", "B6"], "sine", 0.08, 0.3, "0.5", "overdrive", "2")
    made["upgrade"] = sox.mix([
        sequence(sox, ["C5", "E5", "G5", "C6"], "pluck", 0.07, 0.35, "0.6"),
        sequence(sox, ["C6", "E6", "G6", "C7"], "sine", 0.07, 0.3, "0.15"),
    ], "reverb", "30")
    # The crystal bursting: a deep boom under glass shattering into falling, ringing shards.
    made["explosion"] = sox.mix([
        fx_boom(sox, 1.4, 55, "0.3"),
        tone(sox, 1.2, "whitenoise", "highpass", "4000", "tremolo", "29", "100", "tremolo",
             "11", "80", "fade", "q", "0", "1.2", "1.1", "vol", "0.8"),
        sox.apply(sequence(sox, ["C#7", "G7", "D#7", "A7", "F7", "B6", "F#7", "C7", "G#6"],
                           "sine", 0.07, 0.9, "0.45"), "pad", "0.03"),
    ], "reverb", "60")
    made["attack_far"] = sox.mix([
        tone(sox, 0.22, "sine", "1600:300", "fade", "q", "0", "0.22", "0.18", "vol", "0.7"),
        tone(sox, 0.22, "square", "800:150", "lowpass", "2500", "fade", "q", "0", "0.22",
             "0.18", "vol", "0.15"),
    ], "echo", "0.8", "0.5", "40", "0.3")
    # A melee blow on a wall: a thump with a slap on top.
    made["attack_near"] = sox.mix([
        tone(sox, 0.15, "sine", "140:60", "fade", "q", "0", "0.15", "0.13", "vol", "0.6"),
        tone(sox, 0.08, "pinknoise", "lowpass", "3000", "fade", "q", "0", "0.08", "0.07",
             "vol", "0.7"),
        tone(sox, 0.05, "whitenoise", "bandpass", "1800", "1400", "fade", "q", "0", "0.05",
             "0.045", "vol", "1.4"),
        tone(sox, 0.06, "square", "320:180", "lowpass", "2000", "fade", "q", "0", "0.06",
             "0.05", "vol", "0.25"),
    ])
    made["victory"] = victory(sox)
    made["shoot"] = sox.mix([
        tone(sox, 0.3, "sine", "2200:700", "fade", "q", "0", "0.3", "0.25", "vol", "0.6"),
        tone(sox, 0.3, "sine", "3300:1050", "fade", "q", "0", "0.3", "0.25", "vol", "0.2"),
        tone(sox, 0.15, "noise", "highpass", "6000", "fade", "q", "0", "0.15", "0.12",
             "vol", "0.15"),
    ], "chorus", "0.7", "0.9", "55", "0.4", "0.25", "2", "-t", "reverb", "25")
    made["warning"] = sox.mix([
        sox.apply(tone(sox, 0.13, "square", "220", "lowpass", "1500", "fade", "q", "0.005",
                       "0.13", "0.02", "vol", "0.5"), "pad", f"{delay:.2f}")
        for delay in (0.0, 0.18)
    ])
    made["small_explosion"] = fx_boom(sox, 0.55, 110, "0.4")
    # The bomb: a rising whoosh, then blasts rolling over the field one after another.
    made["big_explosion"] = sox.mix([
        tone(sox, 0.25, "pinknoise", "bandpass", "1200", "1500", "fade", "p", "0.25", "0.25", "0",
             "vol", "0.5"),
        *[sox.apply(fx_boom(sox, 0.7, low, "0.8"), "vol", f"{volume}", "pad", f"{delay:.2f}")
          for delay, low, volume in ((0.22, 90, 1.0), (0.4, 70, 0.8), (0.62, 55, 0.7))],
        sox.apply(tone(sox, 0.8, "brownnoise", "tremolo", "13", "100", "lowpass", "2500",
                       "fade", "q", "0", "0.8", "0.7", "vol", "0.5"), "pad", "0.5"),
    ])
    # Catching fire: a rushing flare with crackles in it.
    made["fired"] = sox.mix([
        tone(sox, 0.7, "pinknoise", "bandpass", "700", "900", "tremolo", "27", "75",
             "fade", "q", "0.12", "0.7", "0.5"),
        tone(sox, 0.5, "brownnoise", "lowpass", "500", "fade", "q", "0.05", "0.5", "0.4",
             "vol", "0.6"),
        tone(sox, 0.6, "pinknoise", "bandpass", "1600", "1400", "fade", "q", "0.15", "0.6",
             "0.4", "vol", "1.2"),
        tone(sox, 0.6, "whitenoise", "highpass", "3000", "tremolo", "43", "100", "fade", "q",
             "0.05", "0.6", "0.45", "vol", "0.25"),
    ])
    made["freezed"] = sox.mix([
        tone(sox, 0.55, "sine", "3200:1600", "fade", "q", "0", "0.55", "0.5", "vol", "0.3"),
        tone(sox, 0.55, "whitenoise", "highpass", "4500", "lowpass", "10000", "tremolo", "45",
             "95", "fade", "q", "0", "0.55", "0.5", "vol", "0.4"),
        sequence(sox, ["B6", "F#6", "D6"], "sine", 0.05, 0.4, "0.2"),
    ], "reverb", "40")
    made["get_energy"] = sox.mix([
        tone(sox, 0.18, "sine", "660:1320", "fade", "q", "0.005", "0.18", "0.1", "vol", "0.6"),
        tone(sox, 0.18, "triangle", "1320:2640", "fade", "q", "0.005", "0.18", "0.1",
             "vol", "0.15"),
    ])
    made["gameover"] = sox.mix([
        sequence(sox, ["G4", "F#4", "F4", "E4"], "triangle", 0.32, 0.55, "0.8",
                 "lowpass", "2000"),
        sox.apply(sox.mix([
            tone(sox, 1.0, "pluck", hz(freq(note)), "fade", "q", "0", "1.0", "0.8", "vol", "0.2",
                 "lowpass", "2500")
            for note in ("C3", "D#3", "G3")
        ]), "pad", "1.28"),
    ], "reverb", "45")
    made["bad_move"] = tone(sox, 0.22, "triangle", "180:110", "fade", "q", "0", "0.22", "0.15",
                            "overdrive", "5", "lowpass", "1500")
    made["celebrate"] = sox.mix([
        sequence(sox, ["C6", "G6", "E6", "C7", "G6", "E7", "C7", "G7", "E7", "C8"], "pluck",
                 0.09, 0.45, "0.45"),
        tone(sox, 1.3, "noise", "highpass", "7000", "tremolo", "13", "60", "fade", "q",
             "0.1", "1.3", "0.9", "vol", "0.08"),
    ], "reverb", "50")
    made["star"] = sox.mix([
        tone(sox, 0.9, "sine", hz(freq("A6")), "fade", "q", "0", "0.9", "0.85"),
        tone(sox, 0.6, "sine", hz(freq("E7")), "fade", "q", "0", "0.6", "0.58", "vol", "0.35"),
        tone(sox, 0.4, "sine", hz(freq("A7")), "fade", "q", "0", "0.4", "0.39", "vol", "0.2"),
    ], "reverb", "40")
    made["getgold"] = sox.mix([
        tone(sox, 0.07, "square", hz(freq("B5")), "fade", "q", "0", "0.07", "0.01",
             "lowpass", "4000", "vol", "0.4"),
        sox.apply(tone(sox, 0.3, "square", hz(freq("E6")), "fade", "q", "0", "0.3", "0.25",
                       "lowpass", "4000", "vol", "0.4"), "pad", "0.07"),
    ])
    made["time"] = sox.mix([
        tone(sox, 0.06, "sine", "1200", "fade", "q", "0", "0.06", "0.055", "vol", "0.6"),
        tone(sox, 0.03, "noise", "bandpass", "2500", "800", "fade", "q", "0", "0.03", "0.028",
             "vol", "0.5"),
    ])
    made["start"] = sox.mix([
        sequence(sox, ["A4", "E5"], "sawtooth", 0.18, 0.35, "0.3", "lowpass", "2200"),
        sox.apply(sox.mix([
            tone(sox, 0.8, "sawtooth", hz(freq(note)), "lowpass", "2400", "fade", "q", "0.01",
                 "0.8", "0.5", "vol", "0.22")
            for note in ("A4", "C#5", "E5", "A5")
        ]), "pad", "0.36"),
        sox.apply(tone(sox, 0.3, "sine", "120:45", "fade", "q", "0", "0.3", "0.25"),
                  "pad", "0.36"),
    ], "reverb", "35")
    made["timeup"] = sox.mix([
        sox.apply(tone(sox, 0.22, "square", hz(freq(note)), "lowpass", "1800", "fade", "q",
                       "0.005", "0.22", "0.04", "vol", "0.45"), "pad", f"{index * 0.28:.2f}")
        for index, note in enumerate(("A5", "F5", "D5"))
    ], "reverb", "20")
    return made


def victory(sox):
    """A short brass-like fanfare rising to a held major chord."""
    brass = ("sawtooth", "lowpass", "2600")
    calls = []
    for start, length, note in ((0.0, 0.16, "G4"), (0.18, 0.16, "C5"), (0.36, 0.16, "E5"),
                                (0.54, 0.34, "G5"), (0.9, 0.16, "E5"), (1.08, 1.1, "G5")):
        call = tone(sox, length, brass[0], hz(freq(note)), *brass[1:], "fade", "q", "0.01",
                    seconds(length), seconds(min(0.1, length / 2)), "vol", "0.35")
        calls.append(sox.apply(call, "pad", f"{start:.2f}"))
    chord = sox.mix([
        tone(sox, 1.1, brass[0], hz(freq(note)), *brass[1:], "fade", "q", "0.02", "1.1", "0.6",
             "vol", "0.2")
        for note in ("C4", "E4", "G4", "C5")
    ])
    calls.append(sox.apply(chord, "pad", "1.08"))
    calls.append(sox.apply(tone(sox, 0.5, "sine", "110:55", "fade", "q", "0", "0.5", "0.45",
                                "vol", "0.5"), "pad", "1.08"))
    return sox.mix(calls, "chorus", "0.6", "0.9", "40", "0.3", "0.3", "2", "-t",
                   "reverb", "45")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    with tempfile.TemporaryDirectory() as folder:
        sox = Sox(folder)
        raw = {"background": title_song(sox), "background2": battle_song(sox)}
        raw.update(effects(sox))
        missing = set(manifest.SOUND_CUES) - set(raw)
        if missing:
            raise SystemExit(f"gen_sounds: no recipe for {sorted(missing)}")
        for cue, base in enumerate(manifest.SOUND_CUES):
            kind = "music" if cue < 2 else "frequent" if base in FREQUENT else "event"
            sox.encode(sox.level(raw[base], kind, base), os.path.join(out, manifest.SOUNDS[cue]))


if __name__ == "__main__":
    main()
