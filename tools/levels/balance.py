"""Enemy statistics, upgrade grades and the balance model the level generator tunes against.

The model (written out in README.md) compares, wave by wave, the energy a player has earned with
the hit points the wave brings, and estimates what leaks through to the crystal and how long the
level takes. It is deliberately simple; the autoplay bot measures the real game.
"""

import json
import math
import os

# ---------------------------------------------------------------- enemies

# hp, MinATK, DiffATK and MoveSpeed at enemy level 1. Types 1-3 fight hand to hand, 4-6 throw
# ice, light and fire from a little further up; type 6 walks through obstacles, so it is quick
# but frail.
ENEMY = {
    1: {"hp": 30, "atk": 12, "diff": 5, "ms": 0.22, "range": 1, "defense": 0.05},  # brawler
    2: {"hp": 56, "atk": 8, "diff": 4, "ms": 0.18, "range": 1, "defense": 0.2},   # shield bearer
    3: {"hp": 24, "atk": 9, "diff": 4, "ms": 0.32, "range": 1, "defense": 0.0},   # runner
    4: {"hp": 28, "atk": 14, "diff": 6, "ms": 0.21, "range": 3, "defense": 0.05},  # ice thrower
    5: {"hp": 44, "atk": 10, "diff": 5, "ms": 0.19, "range": 3, "defense": 0.15},  # light thrower
    6: {"hp": 26, "atk": 12, "diff": 5, "ms": 0.28, "range": 3, "defense": 0.0},   # fire thrower
}
HP_GROWTH = 1.2
# MinATK gained per enemy level, as a share of the level-1 value, and its growth with the square of
# the level: enough that the enemies a defence lets through are a real danger to a crystal of the
# grade the level suggests, and more so late, where the clock leaves no room for more hit points.
ATTACK_GROWTH = 0.9
ATTACK_GROWTH_SQUARED = 0.08
HEIGHT_OFFSET = {1: 0, 2: 0, 3: 0, 4: 40, 5: 40, 6: 80}
REWARD = {1: 60, 2: 150, 3: 300}


def enemy_stats(kind, level):
    e = ENEMY[kind]
    n = level - 1
    min_atk = round(e["atk"] * (1 + ATTACK_GROWTH * n + ATTACK_GROWTH_SQUARED * n * n))
    diff = e["diff"] + n // 2
    return {
        "hp": round(e["hp"] * HP_GROWTH ** n),
        "min_atk": min_atk,
        "diff": diff,
        "ms": round(e["ms"] + 0.008 * n, 3),
        "range": e["range"],
        "defense": round(e["defense"] + 0.01 * n, 3),
    }


def enemy_record(kind, level):
    s = enemy_stats(kind, level)
    return {"Level": level, "MinATK": s["min_atk"], "MaxATK": s["min_atk"] + s["diff"] - 1,
            "DiffATK": s["diff"], "HP": s["hp"], "IAS": 1000, "Range": s["range"],
            "Defense": s["defense"], "MoveSpeed": s["ms"]}


# ---------------------------------------------------------------- grades

GRADES = 21  # grade 21 is never reached; it only gives grade 20 its "increase"
TOP_GRADE = 20


def _price(g, base, step, square):
    if g >= TOP_GRADE:
        return 0
    n = g - 1
    return base + step * n + square * n * n


def chip_price(g):
    return 0 if g >= TOP_GRADE else 1 + (g - 1) // 3


def crystal_hp(g):
    n = g - 1
    return 500 + 100 * n + 10 * n * n


def crystal_attack(g):
    return 20 + 5 * (g - 1)


def energy_capacity(g):
    return 1000 + 150 * (g - 1)


def crystal_money(g):
    return _price(g, 400, 200, 20)


def energy_money(g):
    return _price(g, 350, 180, 18)


def crystal_records():
    return [{"Grade": g, "Attack": crystal_attack(g), "AttackSpeed": 1.0, "Hp": crystal_hp(g),
             "Chip": chip_price(g), "Money": crystal_money(g)} for g in range(1, GRADES + 1)]


def energy_records():
    return [{"Grade": g, "Energy": energy_capacity(g), "Chip": chip_price(g),
             "Money": energy_money(g)} for g in range(1, GRADES + 1)]


SPENT_SHARE = 0.6


def suggested_grades():
    """Grades a player has who wins every level in order with three stars and spends 60% of the
    gold on upgrades, energy first; chips come at the rate the result screen's draw gives them
    (a quarter of three-star wins for each kind, doubled in the second set)."""
    gold, chips = 1200.0, [9.0, 9.0]
    crystal, energy = 1, 1
    result = []
    for level in range(1, 101):
        result.append((crystal, energy))
        gold += SPENT_SHARE * (level * 30 + 500)
        per_win = 0.25 if level <= 50 else 0.5
        chips = [chips[0] + per_win, chips[1] + per_win]
        while True:
            if energy <= crystal and energy < TOP_GRADE and gold >= energy_money(energy) \
                    and chips[1] >= chip_price(energy):
                gold -= energy_money(energy)
                chips[1] -= chip_price(energy)
                energy += 1
            elif crystal < energy and gold >= crystal_money(crystal) \
                    and chips[0] >= chip_price(crystal):
                gold -= crystal_money(crystal)
                chips[0] -= chip_price(crystal)
                crystal += 1
            else:
                break
    return result


# ---------------------------------------------------------------- level curve

def _position(level):
    s = 1 if level <= 50 else 2
    k = level - 50 * (s - 1)
    return s, k, (k - 1) / 49.0


def start_fraction(level):
    """Starting energy as a share of the capacity. Every tenth level of a set starts full."""
    s, k, t = _position(level)
    if level == 1:
        return 0.6  # the tutorial spends 550 before the first kill pays
    if k % 10 == 0:
        return 1.0
    wobble = {0: 0.0, 1: 0.05, 2: -0.03, 3: 0.02}[k % 4]
    base = 0.55 - 0.15 * t if s == 1 else 0.45 - 0.10 * t
    return round(base + wobble, 2)


def target_loss(level):
    """Share of the crystal's health the model may lose on a level: rising through each set with
    a harder fight every fifth and tenth level and a breather after each tenth."""
    s, k, t = _position(level)
    if level == 1:
        return 0.0
    if s == 1 and k <= 3:
        return 0.02
    base = 0.04 + 0.40 * t ** 1.2 if s == 1 else 0.46 + 0.10 * t
    if k % 10 == 0:
        base += 0.12
    elif k % 5 == 0:
        base += 0.05
    elif k % 10 == 1 and k > 1:
        base -= 0.06
    # From level 30 on a crystal of grade 1 must not hold: the level threatens the suggested one too.
    if level >= 30:
        base = max(base, LATE_LEAST_LOSS)
    return round(min(base, 0.75) - PRESSURE["ease"].get(level, 0), 3)


LATE_LEAST_LOSS = 0.3


# Energy a defence needs per hit point it takes off every passing enemy. A grade-1 fire bar burns
# a passing enemy about four times for 1-11 (6 on average), so three bars across a lattice row
# (600 energy) take ~24 from everyone: 25 energy per point; ice above the fire and the blasts of
# joined bars bring it nearer 20. The lattice holds 18 bars (three a row); beyond ~3600 energy
# only upgrades help, at about half the rate.
ENERGY_PER_HP = {"fire+ice": 20.0, "fire": 24.0, "none": 40.0}
LATTICE_ENERGY = 3600
WALK_DISTANCE = 680  # from the spawn line to the crystal line (types 1-3)


def defence_damage(budget, elems):
    key = "fire+ice" if {"fire", "ice"} <= elems else "fire" if "fire" in elems else "none"
    rate = ENERGY_PER_HP[key]
    return min(budget, LATTICE_ENERGY) / rate + max(0, budget - LATTICE_ENERGY) / (2 * rate)


def walk_time(kind, level):
    speed = enemy_stats(kind, level)["ms"] * 160  # MoveSpeed x (960 / 6) points per second
    return 1.5 + (WALK_DISTANCE - HEIGHT_OFFSET[kind]) / speed


# What kelvane-bot measured against the model: the crystal loses about half of what the ideal
# leak above predicts (the bot's bombs and blasts take crowds the model lets through), and a level
# lasts a sixth longer than the sum of its waves (enemies held by ice and walls, the wave break).
MEASURED_LOSS = 0.35


# Per level, how much more or less of the crystal kelvane-bot lost in the sweep than the model
# said: written by tools/levels/calibrate from a sweep, read here, so the level data still follows
# from files in the repository alone.
CALIBRATION_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "calibration.json")


def _calibration():
    if not os.path.exists(CALIBRATION_FILE):
        return {}
    with open(CALIBRATION_FILE, encoding="utf-8") as f:
        return {int(level): factor for level, factor in json.load(f).items()}


CALIBRATION = _calibration()


# Per level, how much harder kelvane-bot's sweep showed it must be made for a bare crystal and for
# a grade-1 crystal, and how much easier for the suggested grades: "bare" is the share of the
# enemies' strikes balance.undefended counts (lower where the bot won without a bar), "first" the
# enemy levels the first wave comes above its floor (where a grade-1 crystal won), "ease" what comes
# off the loss target (where the suggested grades lost a run). Written by tools/levels/calibrate,
# read by the generator.
PRESSURE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pressure.json")


def _pressure():
    kinds = {"bare": {}, "first": {}, "ease": {}}
    if os.path.exists(PRESSURE_FILE):
        with open(PRESSURE_FILE, encoding="utf-8") as f:
            for kind, levels in json.load(f).items():
                kinds[kind] = {int(level): value for level, value in levels.items()}
    return kinds


PRESSURE = _pressure()


def loss_share(level):
    """The share of the ideal leak kelvane-bot loses. In the second set it falls from 0.46 to 0.21
    through the set: the later levels give it more energy, bars and upgrades than the model counts.
    The level's calibration from the sweep multiplies it."""
    s, _, t = _position(level)
    base = MEASURED_LOSS if s == 1 else 0.46 - 0.25 * t
    return round(base * CALIBRATION.get(level, 1.0), 4)


MEASURED_TIME = 1.1
SHOT_FLIGHT = 0.3  # seconds from the crystal's shot to its hit


# Seconds a wood wall standing from the start adds to every wave: the enemies walk around it.
WALL_SECONDS = 0.5


def _first_wave_counted(waves):
    if len(waves) < 2:
        return waves
    second = min(lvl for _, lvl, _ in waves[1])
    return [[(kind, min(lvl, second), ability) for kind, lvl, ability in waves[0]]] + list(waves[1:])


def assess(waves, start, crystal_grade, elems, walls=0, share=MEASURED_LOSS):
    """Model one level: per wave the budget (start energy plus every earlier kill), the damage it
    buys per enemy, what leaks to the crystal and how long the wave lasts. The crystal shoots the
    leaked enemies one at a time, one shot a second, and each shot flies before it hits; `walls`
    pre-built wood walls hold every wave up a little; `share` of the ideal leak is what the bot
    loses (loss_share). A first wave stronger than the second counts at the second's enemy level:
    the suggested grades' starting energy, full crystal and every item meet it before any other
    wave, and kelvane-bot lost no more to it than to a first wave as weak as the rest."""
    waves = _first_wave_counted(waves)
    budget = float(start)
    attack = crystal_attack(crystal_grade)
    damage = 0.0
    seconds = 2.5
    lines = []
    for w, wave in enumerate(waves):
        stop = defence_damage(budget, elems)
        busy_until = 0.0
        wave_end = 0.0
        hp_total = 0
        for i, (kind, lvl, ability) in enumerate(wave):
            s = enemy_stats(kind, lvl)
            hp = s["hp"] * ability
            hp_total += hp
            arrive = i + walk_time(kind, lvl)
            left = hp - stop
            if left <= 0:
                wave_end = max(wave_end, arrive * 0.7)
                continue
            begin = max(arrive, busy_until)
            busy_until = begin + math.ceil(left / attack) - 0.5 + SHOT_FLIGHT
            damage += (s["min_atk"] + (s["diff"] - 1) / 2.0) * (busy_until - arrive)
            wave_end = max(wave_end, busy_until)
        seconds += wave_end + (1.0 if w else 0.0) + walls * WALL_SECONDS
        lines.append({"budget": int(budget), "stop": stop, "mean_hp": hp_total / len(wave)})
        budget += sum(REWARD[a] for _, _, a in wave)
    return {"loss": share * damage / crystal_hp(crystal_grade), "seconds": MEASURED_TIME * seconds,
            "income": int(budget), "waves": lines}


# ---------------------------------------------------------------- README table

BEGIN = "<!-- curve:begin -->"
END = "<!-- curve:end -->"


def curve_table(levels):
    head = ("| Level | Waves x enemies | Enemy lv | m / h | Grades | Start energy | Income | "
            "Last wave: budget / stops / mean HP | Crystal loss (target) | Time s | Obstacles | "
            "Tasks |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n")
    rows = []
    for lv in levels:
        r = lv["report"]
        enemies = [e for wave in lv["waves"] for e in wave]
        m = sum(1 for e in enemies if e[2] == 2)
        h = sum(1 for e in enemies if e[2] == 3)
        last = r["waves"][-1]
        rows.append("| %d | %s | %s | %d / %d | %d / %d | %d | %d | %d / %d / %d | %d%% (%d%%) | "
                    "%d | %s | %d %d %d |" % (
                        lv["level"], "+".join(str(len(w)) for w in lv["waves"]),
                        "-".join(str(x) for x in lv["wave_levels"]),
                        m, h, lv["grades"][0], lv["grades"][1], lv["start"], r["income"],
                        last["budget"], last["stop"], last["mean_hp"],
                        round(100 * r["loss"]), round(100 * lv["target"]), r["seconds"],
                        "/".join(str(len(o)) for o in lv["obstacles"]), *lv["tasks"]))
    return head + "\n".join(rows) + "\n"


def wave_table(levels, picks=(1, 10, 25, 50, 51, 75, 100)):
    head = ("| Level | Wave | Enemies (type-level-ability) | Budget | Stops per enemy | Mean HP | "
            "Max HP | Pays |\n|---|---|---|---|---|---|---|---|\n")
    rows = []
    for lv in levels:
        if lv["level"] not in picks:
            continue
        for w, (wave, line) in enumerate(zip(lv["waves"], lv["report"]["waves"])):
            hps = [enemy_stats(t, el)["hp"] * a for t, el, a in wave]
            rows.append("| %d | %d | %s | %d | %d | %d | %d | %d |" % (
                lv["level"], w + 1, " ".join("%d-%d-%d" % e for e in wave), line["budget"],
                line["stop"], line["mean_hp"], max(hps), sum(REWARD[a] for _, _, a in wave)))
    return head + "\n".join(rows) + "\n"


def write_curve(path, levels):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    a, b = text.index(BEGIN) + len(BEGIN), text.index(END)
    new = (text[:a] + "\n" + curve_table(levels) + "\nWave by wave, for a few levels:\n\n"
           + wave_table(levels) + text[b:])
    if new != text:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(new)


# ---------------------------------------------------------------- a level without a bar

CLOCK_SECONDS = 180
STOCK_BOMBS, STOCK_POTIONS = 3, 2
# kelvane-bot's rules: a bomb below this share of the crystal with enemies about, a potion below
# the next, and a bomb for time when the clock is short of this many seconds a wave still to come.
BOMB_AT, POTION_AT, SECONDS_PER_WAVE, CROWD = 0.35, 0.3, 24, 4
UNDEFENDED_STRIKE = 1.0


def undefended(waves, crystal_grade, bombs=STOCK_BOMBS, potions=STOCK_POTIONS, strike=None,
               clock=CLOCK_SECONDS):
    """Plays a level with no bar the way kelvane-bot does, in steps of 0.1 s: the enemies walk to
    the crystal unopposed, the crystal shoots one of them a second (the one that strikes hardest
    for the shots it needs), and the bot spends its bombs and potions by its rules. Returns the
    crystal's share at the end (0 when destroyed) and the seconds left on the clock."""
    step = 0.1
    hp_max = float(crystal_hp(crystal_grade))
    attack = crystal_attack(crystal_grade)
    hp = hp_max
    t = 0.0
    clock_start = 2.0
    for w, wave in enumerate(waves):
        t += 2.5 if w == 0 else 1.0
        foes = []
        for i, (kind, lvl, ability) in enumerate(wave):
            s = enemy_stats(kind, lvl)
            foes.append({"at": t + i + walk_time(kind, lvl), "hp": s["hp"] * ability,
                         "atk": s["min_atk"] + (s["diff"] - 1) / 2.0, "released": t + i})
        next_shot = math.ceil(t)
        while foes:
            t += step
            left = clock - (t - clock_start)
            if left <= 0:
                return {"won": False, "crystal": hp / hp_max, "seconds": 0}
            out = [f for f in foes if f["released"] <= t]
            arrived = [f for f in out if f["at"] <= t]
            hp -= step * (UNDEFENDED_STRIKE if strike is None else strike) * sum(
                f["atk"] for f in arrived if f["at"] + 1.0 <= t)
            if hp <= 0:
                return {"won": False, "crystal": 0.0, "seconds": left}
            if t >= next_shot:
                next_shot += 1.0
                if arrived:
                    target = max(arrived, key=lambda f: f["atk"] / max(1, math.ceil(f["hp"] / attack)))
                    target["hp"] -= attack
                    if target["hp"] <= 0:
                        foes.remove(target)
            share = hp / hp_max
            needed = (len(waves) - w) * SECONDS_PER_WAVE
            if bombs and out and (share < BOMB_AT or (left < needed and len(out) >= CROWD)):
                bombs -= 1
                foes = [f for f in foes if f not in out]
            elif potions and share < POTION_AT:
                potions -= 1
                hp = hp_max
    return {"won": True, "crystal": hp / hp_max, "seconds": clock - (t - clock_start)}
