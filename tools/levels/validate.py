#!/usr/bin/env python3
"""Checks the committed balance data the way the game will read it, and a few rules of play the
loader cannot see: every level can be spawned, set up and given its tasks; obstacles stay inside
their tables and leave walking enemies a way down; pre-built bars can stand where they are put;
the grade files hold 21 grades; no enemy has a zero damage spread.

Usage: tools/levels/validate.py [resources-dir]    (exit status 1 when anything is wrong)
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import field  # noqa: E402

ENEMY_FILES = ["enemy/Enemy1_JG.json", "enemy/Enemy2_JF.json", "enemy/Enemy3_JS.json",
               "enemy/Enemy4_YG.json", "enemy/Enemy5_YF.json", "enemy/Enemy6_YS.json"]
ENEMY_KEYS = {"Level": "int", "MinATK": "int", "MaxATK": "int", "DiffATK": "int", "HP": "int",
              "IAS": "int", "Range": "int", "Defense": "decimal", "MoveSpeed": "decimal"}
LEVEL_KEYS = {"PC": "int", "EnemyType": "int", "EnemyLevel": "int", "EnemyAbility": "int"}
FRAISE_KEYS = {"Level": "int", "Type": "int", "Location": "int"}
SETTING_KEYS = {"Level": "int", "IsWood": "bool", "IsFire": "bool", "IsIce": "bool",
                "Energy": "decimal", "WoodLocation": "int", "FireLocation": "int",
                "IceLocation": "int"}
CRYSTAL_KEYS = {"Grade": "int", "Attack": "int", "AttackSpeed": "decimal", "Hp": "int",
                "Chip": "int", "Money": "int"}
ENERGY_KEYS = {"Grade": "int", "Energy": "int", "Chip": "int", "Money": "int"}
SUGGEST_KEYS = {"Level": "int", "obj1_lv": "int", "obj2_lv": "int"}
TASK_KEYS = {"Level": "int", "Task1": "int", "Task2": "int", "Task3": "int"}
STRING_KEYS = {"Num": "int", "Str": "string"}
LEVELS = range(1, 101)
# The tutorial shows the bomb on level 1 once wave 6 has more than six enemies alive.
BOMB_WAVE = 6
BOMB_WAVE_ENEMIES = 7


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []

    def fail(self, where, message):
        self.errors.append("%s: %s" % (where, message))

    def load(self, name, keys):
        """The file's objects, each checked for its required keys and their JSON types."""
        path = os.path.join(self.root, name)
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            self.fail(name, "unreadable: %s" % e)
            return []
        if not isinstance(data, list) or not data:
            self.fail(name, "top level is not a non-empty array")
            return []
        for i, obj in enumerate(data):
            if not isinstance(obj, dict):
                self.fail(name, "element %d is not an object" % i)
                continue
            for key, kind in keys.items():
                if key not in obj:
                    self.fail(name, "element %d lacks %r" % (i, key))
                elif not _has_type(obj[key], kind):
                    self.fail(name, "element %d: %r = %r is not %s" % (i, key, obj[key], kind))
        return [o for o in data if isinstance(o, dict) and all(
            k in o and _has_type(o[k], t) for k, t in keys.items())]


def _has_type(value, kind):
    if kind == "int":
        return isinstance(value, int) and not isinstance(value, bool) and -2**31 <= value < 2**31
    if kind == "decimal":
        return isinstance(value, (int, float)) and not isinstance(value, bool)
    if kind == "bool":
        return isinstance(value, bool)
    return isinstance(value, str)


def check_enemies(c):
    for kind, name in enumerate(ENEMY_FILES, 1):
        rows = c.load(name, ENEMY_KEYS)
        if len(rows) != 10:
            c.fail(name, "%d complete entries, want 10" % len(rows))
        for i, r in enumerate(rows):
            where = "%s level %d" % (name, r["Level"])
            if r["Level"] != i + 1:
                c.fail(where, "listed at position %d; entries must run level 1..10" % (i + 1))
            if r["DiffATK"] < 1:
                c.fail(where, "DiffATK %d is below 1" % r["DiffATK"])
            if r["HP"] < 1 or r["MinATK"] < 1 or r["MoveSpeed"] <= 0:
                c.fail(where, "HP, MinATK and MoveSpeed must be positive")


def check_levels(c):
    for level in LEVELS:
        name = "level/level%d.json" % level
        rows = c.load(name, LEVEL_KEYS)
        if not rows:
            c.fail(name, "no spawn rows")
            continue
        wave = 1
        for i, r in enumerate(rows):
            where = "%s row %d" % (name, i + 1)
            if r["PC"] not in (wave, wave + 1) or (i == 0 and r["PC"] != 1):
                c.fail(where, "wave %d after wave %d: waves must run 1, 2, 3 ... in order"
                       % (r["PC"], wave))
            wave = r["PC"]
            if not 1 <= r["EnemyType"] <= 6:
                c.fail(where, "enemy type %d outside 1..6" % r["EnemyType"])
            if not 1 <= r["EnemyLevel"] <= 10:
                c.fail(where, "enemy level %d outside 1..10" % r["EnemyLevel"])
            if r["EnemyAbility"] not in (1, 2, 3):
                c.fail(where, "ability %d is none of 1, 2, 3" % r["EnemyAbility"])
        if level == 1:
            check_bomb_wave(c, name, rows)


def check_bomb_wave(c, name, rows):
    in_wave = sum(1 for r in rows if r["PC"] == BOMB_WAVE)
    if in_wave < BOMB_WAVE_ENEMIES:
        c.fail(name, "wave %d has %d enemies; the tutorial's bomb step needs at least %d"
               % (BOMB_WAVE, in_wave, BOMB_WAVE_ENEMIES))


def check_obstacles(c):
    """Returns {set: {level: [(type, location)]}}."""
    layouts = {}
    for s in (1, 2, 3):
        name = "level/Fraise%d.json" % s
        by_level = layouts.setdefault(s, {})
        for r in c.load(name, FRAISE_KEYS):
            where = "%s level %d" % (name, r["Level"])
            if r["Level"] not in LEVELS:
                c.fail(where, "no such level")
            if r["Type"] not in field.FRAISE_LOCATIONS:
                c.fail(where, "obstacle type %d" % r["Type"])
                continue
            if not 1 <= r["Location"] <= field.FRAISE_LOCATIONS[r["Type"]]:
                c.fail(where, "type %d location %d outside 1..%d" % (
                    r["Type"], r["Location"], field.FRAISE_LOCATIONS[r["Type"]]))
                continue
            by_level.setdefault(r["Level"], []).append((r["Type"], r["Location"]))
        if 1 in by_level:
            c.fail(name, "level 1 has obstacles; its tutorial needs a clear field")
    return layouts


def occupied_cells(obstacles):
    cells = []
    for kind, loc in obstacles:
        cells += field.obstacle_cells(kind, loc)
    return cells


def check_settings(c, layouts):
    """Returns {level: first setting record} and {level: all its records}."""
    name = "setting/level_setting.json"
    rows = c.load(name, SETTING_KEYS)
    first, records = {}, {}
    for r in rows:
        first.setdefault(r["Level"], r)
        records.setdefault(r["Level"], []).append(r)
    last = 0
    for r in rows:  # the player save copies "Energy" only while the levels follow each other
        if r["Level"] == last + 1:
            last = r["Level"]
    if last < 100:
        c.fail(name, "levels stop following each other after level %d" % last)
    for level in LEVELS:
        where = "%s level %d" % (name, level)
        if level not in first:
            c.fail(where, "no record")
            continue
        s = first[level]
        if not 0 < s["Energy"] <= 1:
            c.fail(where, "starting energy fraction %r outside (0, 1]" % s["Energy"])
        if not (s["IsWood"] or s["IsFire"] or s["IsIce"]):
            c.fail(where, "no element may be built")
        check_prebuilt(c, where, level, records[level], layouts)
    one = first.get(1)
    if one and not (one["IsWood"] and one["IsFire"] and one["IsIce"]):
        c.fail(name, "level 1 must allow wood, fire and ice for its tutorial")
    return first, records


def check_prebuilt(c, where, level, records, layouts):
    placed = []  # (point, kind) in the order the battle places them: fire, ice, wood per record
    for r in records:
        for key, kind in (("FireLocation", "fire"), ("IceLocation", "ice"),
                          ("WoodLocation", "wood")):
            p = r[key]
            if p <= 0:
                continue
            if p > field.LATTICE_POINTS:
                c.fail(where, "%s %d outside 1..30" % (key, p))
                continue
            if level == 1:
                c.fail(where, "level 1's tutorial needs an empty lattice")
            here = [k for q, k in placed if q == p]
            if kind in here or len(here) >= 2:
                c.fail(where, "%s %d: the point already holds that or two bars" % (key, p))
            if here and "fire" in here + [kind]:
                c.fail(where, "%s %d: fire joined with another bar explodes at once" % (key, p))
            if any(q in field.neighbouring_points(p) for q, _ in placed):
                c.fail(where, "%s %d stands beside another bar" % (key, p))
            if kind != "fire":
                touching = set(field.cells_touching_point(p))
                for s, by_level in sorted(layouts.items()):
                    if touching & set(occupied_cells(by_level.get(level, []))):
                        c.fail(where, "%s %d touches an obstacle of layout set %d" % (key, p, s))
            placed.append((p, kind))
    return placed


def check_layouts(c, layouts, records):
    for s, by_level in sorted(layouts.items()):
        for level, obstacles in sorted(by_level.items()):
            where = "level/Fraise%d.json level %d" % (s, level)
            cells = occupied_cells(obstacles)
            if len(cells) != len(set(cells)):
                c.fail(where, "obstacles overlap")
            woods = [r["WoodLocation"] for r in records.get(level, []) if r["WoodLocation"] > 0]
            for problem in field.lane_problems(cells, woods):
                c.fail(where, problem)


def check_grades(c):
    for name, keys, values in (("setting/crystal.json", CRYSTAL_KEYS, ("Hp", "Attack")),
                               ("setting/energy.json", ENERGY_KEYS, ("Energy",))):
        rows = c.load(name, keys)
        if len(rows) != 21:
            c.fail(name, "%d grades, want 21" % len(rows))
        for i, r in enumerate(rows):
            if r["Grade"] != i + 1:
                c.fail(name, "grade %d listed at position %d" % (r["Grade"], i + 1))
            if i and any(r[v] <= rows[i - 1][v] for v in values):
                c.fail(name, "grade %d does not improve on grade %d" % (i + 1, i))
            if 0 < i < 19 and (r["Money"] <= rows[i - 1]["Money"] or r["Chip"] < rows[i - 1]["Chip"]):
                c.fail(name, "grade %d costs no more than grade %d" % (i + 1, i))
            if i < 19 and (r["Money"] < 1 or r["Chip"] < 1):
                c.fail(name, "grade %d can be upgraded for nothing" % (i + 1))
        if rows and "AttackSpeed" in keys and rows[0]["AttackSpeed"] <= 0:
            c.fail(name, "the crystal's attack interval must be positive")


def check_suggestions(c):
    name = "setting/suggestlv.json"
    rows = c.load(name, SUGGEST_KEYS)
    if len(rows) != 100:
        c.fail(name, "%d records, want one for each of the 100 levels" % len(rows))
    for i, r in enumerate(rows):
        if r["Level"] != i + 1:
            c.fail(name, "level %d listed at position %d" % (r["Level"], i + 1))
        if not (1 <= r["obj1_lv"] <= 20 and 1 <= r["obj2_lv"] <= 20):
            c.fail(name, "level %d suggests a grade outside 1..20" % r["Level"])


def check_tasks(c, settings, records, layouts):
    name = "setting/task.json"
    first = {}
    for r in c.load(name, TASK_KEYS):
        first.setdefault(r["Level"], r)
    for level in LEVELS:
        where = "%s level %d" % (name, level)
        if level not in first:
            c.fail(where, "no entry")
            continue
        t = first[level]
        pair = (t["Task1"], t["Task2"])
        if not all(1 <= x <= 16 for x in pair) or pair[0] == pair[1]:
            c.fail(where, "first and second tasks %r must be two different ids 1..16" % (pair,))
        if not 17 <= t["Task3"] <= 19:
            c.fail(where, "third task %d outside 17..19" % t["Task3"])
        s = settings.get(level)
        if not s:
            continue
        counts = [len(layouts.get(n, {}).get(level, [])) for n in (1, 2, 3)]
        elements = [s["IsWood"], s["IsFire"], s["IsIce"]]
        for task in pair:
            reason = task_impossible(task, s, counts, sum(elements))
            if reason:
                c.fail(where, "task %d: %s" % (task, reason))
        fires = [r["FireLocation"] for r in records.get(level, []) if r["FireLocation"] > 0]
        obstacles = [layouts.get(n, {}).get(level, []) for n in (1, 2, 3)]
        allowed = [e for e, key in (("wood", "IsWood"), ("fire", "IsFire"), ("ice", "IsIce")) if s[key]]
        problem = field.task_pair_problem(pair, fires, obstacles, allowed)
        if problem:
            c.fail(where, "tasks %d and %d: %s" % (pair[0], pair[1], problem))


def task_impossible(task, s, counts, element_count):
    if task in (1, 2, 3):
        if not s["IsFire"]:
            return "obstacles burn only with fire, which the level does not allow"
        if min(counts) == 0:
            return "some layout set has no obstacles for this level"
        if task == 2 and min(counts) < 2:
            return "with one obstacle, half of them is none and the task is done at once"
    if task in (4, 12) and not s["IsIce"]:
        return "the level does not allow ice"
    if task in (5, 10) and not s["IsWood"]:
        return "the level does not allow wood"
    if task == 11 and not s["IsFire"]:
        return "the level does not allow fire"
    if task in (13, 14) and element_count < 2:
        return "joining bars needs two elements"
    return None


def check_strings(c):
    name = "setting/string.json"
    texts = {}
    for r in c.load(name, STRING_KEYS):
        if r["Num"] in texts:
            c.fail(name, "text %d appears twice" % r["Num"])
        texts.setdefault(r["Num"], r["Str"])
    for num in range(1, 68):
        if not texts.get(num, "").strip():
            c.fail(name, "text %d is missing or empty" % num)


def validate(root):
    c = Checker(root)
    check_enemies(c)
    check_levels(c)
    layouts = check_obstacles(c)
    settings, records = check_settings(c, layouts)
    check_layouts(c, layouts, records)
    check_grades(c)
    check_suggestions(c)
    check_tasks(c, settings, records, layouts)
    check_strings(c)
    return c.errors


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "resources")
    errors = validate(os.path.abspath(root))
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print("validate: %d problem(s)" % len(errors), file=sys.stderr)
        return 1
    print("validate: data for 100 levels is consistent")
    return 0


if __name__ == "__main__":
    sys.exit(main())
